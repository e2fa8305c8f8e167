/*
 * Puts files into a temporary assets folder and checks what Resources makes of them. A request
 * names a type and a path below Resources without its extension; the result is a shared object, or
 * null when nothing fits or the file is refused. Found objects are cached for the whole process
 * under the request and the assets folder, so the tests compare pointers to tell a cached answer
 * from a new read. Refusals and damage are told apart from plain misses by the log. The last tests
 * use the project's own assets and templates built by code.
 */
#include "engine/files/resources.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/files/file_util.h"
#include "engine/files/paths.h"
#include "engine/testing/harness.h"
#include "tests/fixtures/scoped_env.h"
#include "tests/fixtures/temp_dir.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using engine::Resources;

// Read by its full path, so the real atlases stay within reach while Resources looks in the
// temporary folder.
const std::filesystem::path kFaces =
    std::filesystem::path(STORYSTAGE_ASSETS_DIR) / "Resources/Textures/Faces";

// Resources of a throw-away assets folder.
class ResourcesTest : public ::testing::Test {
  protected:
    // Runs after both members are built, so the folder is chosen once the harness is up. As every
    // test brings its own folder, names like Configs/A can be used again without meeting an
    // earlier test's cached object.
    ResourcesTest() { engine::Paths::SetAssetsDir(dir.path()); }

    void Put(const std::string& relative, std::string_view content) {
        dir.Write("Resources/" + relative, content);
    }
    void PutFace(const std::string& relative) {
        auto png = engine::ReadTextFile(kFaces / "face_atlas_01.png");
        // A failed ASSERT leaves this helper but not the test that called it; the test goes on
        // without the file and fails at its own checks as well.
        ASSERT_TRUE(png);
        Put(relative, *png);
    }

    fixtures::TempDir dir;
    engine::test::Harness h;
};

TEST_F(ResourcesTest, TextAssetsFromEveryTextExtension) {
    for (const char* ext : {".txt", ".json", ".csv", ".xml", ".bytes"}) {
        SCOPED_TRACE(ext);
        // Skipping the dot gives ".txt" the name Configs/Tabletxt and the file
        // Configs/Tabletxt.txt. A name of its own per extension keeps the cache from answering for
        // another one.
        const std::string name = std::string("Configs/Table") + (ext + 1);
        Put(name + ext, "id,name\n1,a\n");
        auto asset = Resources::Load<engine::TextAsset>(name);
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->name, std::string("Table") + (ext + 1));
        EXPECT_EQ(asset->text, "id,name\n1,a\n");
        EXPECT_EQ(asset->bytes.size(), asset->text.size());
    }
}

TEST_F(ResourcesTest, MissingOrMismatchedResourcesAreNullWithoutALogLine) {
    Put("Configs/Only.txt", "x");
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Configs/Missing"), nullptr);
    // The file is there, but .txt is no picture: the requested type decides which files count.
    EXPECT_EQ(Resources::Load<engine::Texture2D>("Configs/Only"), nullptr);
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Configs/Only.txt"), nullptr);  // no extension
    EXPECT_EQ(Resources::Load<engine::ObjectTemplate>("Prefab/None"), nullptr);
    // A miss is an ordinary answer, so callers may probe for a resource without filling the log.
    EXPECT_TRUE(h.log().empty());
}

TEST_F(ResourcesTest, PathsThatLeaveTheResourceFolderAreRefused) {
    // Lies right above Resources, where "../secret" with .txt added would find it. Null therefore
    // means refused and not missing.
    dir.Write("secret.txt", "do not read");
    for (const char* path : {"../secret", "Configs/../../secret", "/etc/hostname"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Resources::Load<engine::TextAsset>(path), nullptr);
        EXPECT_TRUE(Resources::LoadAll<engine::TextAsset>(path).empty());
    }
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "../secret"));
}

TEST_F(ResourcesTest, LinksThatLeadOutOfTheResourceFolderAreRefused) {
    dir.Write("secret.txt", "do not read");
    dir.Write("elsewhere/other.txt", "do not read either");
    Put("Configs/Inside.txt", "fine");
    // The link's own path looks harmless, so only following it shows that it leads out. LoadAll
    // must then skip it and still return Inside.txt from the same folder, hence the size of 1.
    std::filesystem::create_symlink(dir.path() / "secret.txt",
                                    dir.path() / "Resources/Configs/Leak.txt");
    std::filesystem::create_symlink(dir.path() / "elsewhere", dir.path() / "Resources/Linked");
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Configs/Leak"), nullptr);
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Linked/other"), nullptr);
    EXPECT_TRUE(Resources::LoadAll<engine::TextAsset>("Linked").empty());
    auto all = Resources::LoadAll<engine::TextAsset>("Configs");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->text, "fine");
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Leak"));
}

TEST_F(ResourcesTest, LoadedResourcesAreCached) {
    Put("Configs/A.txt", "first");
    auto a = Resources::Load<engine::TextAsset>("Configs/A");
    Put("Configs/A.txt", "second");
    // The same pointer, although the file has changed since: the second load does not read it
    // again.
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Configs/A"), a);
    EXPECT_EQ(a->text, "first");
}

TEST_F(ResourcesTest, UnloadingForgetsOnlyTheResourcesNobodyHolds) {
    Put("Configs/Held.txt", "held");
    Put("Configs/Dropped.txt", "first");
    auto held = Resources::Load<engine::TextAsset>("Configs/Held");
    // The result is dropped at once, which leaves the cache as its one holder. held keeps the
    // other resource in use.
    Resources::Load<engine::TextAsset>("Configs/Dropped");
    Put("Configs/Dropped.txt", "second");
    Put("Configs/Held.txt", "changed");

    Resources::UnloadUnusedAssets();
    // Still the old object despite the changed file, whereas Dropped was forgotten and is read
    // anew.
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Configs/Held"), held);
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Configs/Dropped")->text, "second");
}

// A found resource is remembered by its request; the request names the folder.
TEST_F(ResourcesTest, ARememberedLoadFollowsTheAssetsFolderAndAMissIsNotRemembered) {
    // Had this null been remembered, the file written next would never be found.
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Configs/Late"), nullptr);
    Put("Configs/Late.txt", "here now");
    auto late = Resources::Load<engine::TextAsset>("Configs/Late");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->text, "here now");

    fixtures::TempDir other;
    other.Write("Resources/Configs/Late.txt", "the other folder's");
    engine::Paths::SetAssetsDir(other.path());
    auto elsewhere = Resources::Load<engine::TextAsset>("Configs/Late");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->text, "the other folder's");
    engine::Paths::SetAssetsDir(dir.path());
    // Going back finds the first object again: the load from the other folder did not replace it,
    // since the folder is part of what is remembered.
    EXPECT_EQ(Resources::Load<engine::TextAsset>("Configs/Late"), late);
}

// Points of the child's face atlas (tools/make_face_textures.py): 8 x 8 cells
// of 64 pixels counted from the file's top left, and in them pixels whose
// colours the generator fixes. Rows 5 to 7 are empty.
constexpr int kAtlas = 512, kCell = 64;
// Here y counts down from the file's top, while GetPixel counts up from the bottom; a point must
// be turned over before it is read.
struct AtlasPoint {
    int x, y;  // in the file, from its top left
    glm::u8vec4 colour;
};
constexpr AtlasPoint kIdleEye{20, 35, {45, 32, 36, 255}};  // cell (0, 0)'s left pupil
constexpr AtlasPoint kLoveHeart{7 * kCell + 20, 38, {235, 60, 95, 255}};  // cell (7, 0)'s heart

TEST_F(ResourcesTest, TexturesAndSpritesFromPng) {
    PutFace("Textures/Face.png");
    auto texture = Resources::Load<engine::Texture2D>("Textures/Face");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->name, "Face");
    EXPECT_EQ(texture->width(), kAtlas);
    EXPECT_EQ(texture->height(), kAtlas);
    // Pixel (0, 0) is the file's bottom-left one: the file's rows come upside down.
    auto at = [&](const engine::Texture2D& t, int x, int fileY) {
        // File row 35 is texture row 512 - 1 - 35 = 476.
        return t.GetPixel(x, kAtlas - 1 - fileY);
    };
    EXPECT_EQ(at(*texture, kIdleEye.x, kIdleEye.y), kIdleEye.colour);
    EXPECT_EQ(at(*texture, kLoveHeart.x, kLoveHeart.y), kLoveHeart.colour);
    // Without turning over, y = 35 means file row 476, which lies in cell row 7. Rows loaded the
    // other way up would show the pupil here.
    EXPECT_EQ(texture->GetPixel(kIdleEye.x, kIdleEye.y), glm::u8vec4(0));  // an empty row
    // The heart's place moved seven cells left is (20, 38), still inside the idle pupil, so the
    // two cells do differ at the same spot.
    EXPECT_EQ(at(*texture, kLoveHeart.x - 7 * kCell, kLoveHeart.y), kIdleEye.colour);

    auto sprite = Resources::Load<engine::Sprite>("Textures/Face");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "Face");
    // A sprite loaded straight from a picture covers all of it.
    EXPECT_EQ(sprite->rect, (engine::Rect{0, 0, kAtlas, kAtlas}));
    ASSERT_TRUE(sprite->texture);
    EXPECT_EQ(at(*sprite->texture, kLoveHeart.x, kLoveHeart.y), kLoveHeart.colour);
}

TEST_F(ResourcesTest, AnImageDeclaringAHugeSizeIsRefusedFromItsHeader) {
    // The header is read before anything is decoded: a 1 MB file declaring
    // 16384 x 16384 pixels took 2 GB.
    auto png = engine::ReadTextFile(kFaces / "face_atlas_01.png");
    ASSERT_TRUE(png);
    // Width and height start at bytes 16 and 20: the signature takes 8, the chunk's length 4 and
    // its type 4. The highest byte goes first, so 8193 becomes 00 00 20 01.
    auto declare = [&](uint32_t width, uint32_t height) {
        std::string patched = *png;
        for (int i = 0; i < 4; ++i) {  // the IHDR chunk's big-endian width and height
            patched[16 + i] = static_cast<char>(width >> (24 - 8 * i));
            patched[20 + i] = static_cast<char>(height >> (24 - 8 * i));
        }
        return patched;
    };
    struct Case {
        const char* name;
        uint32_t width, height;
    };
    // 8193 is one past the limit. Wide and Tall have just 65544 pixels each, so a limit on the
    // pixel count alone would let them through.
    for (const Case& c :
         {Case{"Square", 16384, 16384}, Case{"Wide", 8193, 8}, Case{"Tall", 8, 8193}}) {
        SCOPED_TRACE(c.name);
        Put(std::string("Textures/") + c.name + ".png", declare(c.width, c.height));
        EXPECT_EQ(Resources::Load<engine::Texture2D>(std::string("Textures/") + c.name), nullptr);
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "larger than 8192 on a side"));
        // Each case has to log its own line; one left over from the case before would satisfy the
        // check.
        h.ClearLog();
    }
}

// A black picture as the bytes of a PNG file, declaring itself 16 x 16.
std::string PngOf(int width, int height) {
    std::string png;
    const std::vector<uint8_t> black(size_t(width) * height * 4, 0);
    // The writer takes a plain function pointer, so the lambda captures nothing and gets the
    // string through its first argument. It appends, which works for any number of calls.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
        },
        &png, width, height, 4, black.data(), width * 4);
    // For a 16 x 16 picture this writes the values already there. For a larger one the header then
    // promises fewer rows than the data holds.
    for (int i = 0; i < 4; ++i) {  // the IHDR chunk's big-endian width and height
        png[16 + i] = static_cast<char>(16u >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(16u >> (24 - 8 * i));
    }
    return png;
}

TEST_F(ResourcesTest, AnImageWhoseChunksDoNotFitItsBytesIsRefusedBeforeDecoding) {
    const std::string good = PngOf(16, 16);
    Put("Textures/Good.png", good);
    // The untouched file must load first, or the refusals below could come from PngOf and not from
    // the changes.
    ASSERT_NE(Resources::Load<engine::Texture2D>("Textures/Good"), nullptr);
    const size_t idat = good.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::string lying = good;  // a 2 GiB data chunk in a file of a few hundred bytes
    // A chunk's length stands in the four bytes before its type. 0x7fffffff is the largest length
    // a PNG chunk may state.
    lying.replace(idat - 4, 4, std::string("\x7f\xff\xff\xff", 4));
    // Keeps the type and four bytes of data, while the length still announces the whole chunk.
    const std::string cut = good.substr(0, idat + 8);
    for (const auto& [name, bytes] : {std::pair{"Lying", lying}, std::pair{"Cut", cut}}) {
        SCOPED_TRACE(name);
        Put(std::string("Textures/") + name + ".png", bytes);
        EXPECT_EQ(Resources::Load<engine::Texture2D>(std::string("Textures/") + name), nullptr);
        EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "its chunks do not fit in its"));
        h.ClearLog();
    }
}

TEST_F(ResourcesTest, DataThatInflatesFarPastItsPictureIsRefused) {
    // 16 MB of rows behind a header of 16 x 16 pixels.
    Put("Textures/Bomb.png", PngOf(2048, 2048));
    // As 16 x 16 the picture needs 16 rows of 65 bytes, 1040 in all, a filter byte and 64 of
    // colour in each. The data inflates to 2048 rows of 8193 bytes. Its chunks fit the file, so
    // the check of chunk sizes cannot catch it.
    EXPECT_EQ(Resources::Load<engine::Texture2D>("Textures/Bomb"), nullptr);
    EXPECT_TRUE(
        h.LogContains(engine::LogLevel::Error, "needs more memory than a picture of its size"));
}

TEST_F(ResourcesTest, ADamagedImageIsNullAndLogged) {
    // Begins like a PNG, but the signature breaks off after its first four bytes.
    Put("Textures/Broken.png", "\x89PNG not really");
    EXPECT_EQ(Resources::Load<engine::Texture2D>("Textures/Broken"), nullptr);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Broken.png"));
}

TEST(Texture2D, MadeInCodeStartsTransparentAndIgnoresWritesOutside) {
    engine::Texture2D texture(3, 2);
    EXPECT_EQ(texture.GetPixel(2, 1), glm::u8vec4(0));
    texture.SetPixel(2, 1, {1, 2, 3, 4});
    // Valid x are 0 to 2, so this write must vanish. Reads behave differently: (5, 7) is brought
    // back to (2, 1), the nearest pixel.
    texture.SetPixel(3, 1, {9, 9, 9, 9});
    EXPECT_EQ(texture.GetPixel(2, 1), glm::u8vec4(1, 2, 3, 4));
    EXPECT_EQ(texture.GetPixel(5, 7), glm::u8vec4(1, 2, 3, 4));  // clamped to the corner
}

TEST_F(ResourcesTest, AudioClipsFromWav) {
    engine::AudioClip clip;
    clip.frequency = 8000;
    clip.samples = {0.0f, 0.5f};
    auto wav = engine::EncodeWav(clip);
    // The size is passed along because WAV data contains zero bytes, at which a plain C string
    // would end.
    Put("Audio/Click.wav", std::string_view(reinterpret_cast<char*>(wav.data()), wav.size()));
    auto loaded = Resources::Load<engine::AudioClip>("Audio/Click");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "Click");
    EXPECT_EQ(loaded->frequency, 8000);
    EXPECT_EQ(loaded->samples.size(), 2u);
}

TEST_F(ResourcesTest, SkeletonDataKeepsTheFileOrder) {
    // "wave" comes before "idle" on purpose: a JSON reader that sorts its keys would turn them
    // round.
    Put("Spine/Mascot.json", R"({ "animations": { "wave": 1.5, "idle": 1.0 } })");
    auto data = Resources::Load<engine::SkeletonDataAsset>("Spine/Mascot");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->animations.size(), 2u);
    EXPECT_EQ(data->animations[0].name, "wave");
    EXPECT_FLOAT_EQ(data->animations[0].duration, 1.5f);
    ASSERT_TRUE(data->FindAnimation("idle"));
    EXPECT_FLOAT_EQ(data->FindAnimation("idle")->duration, 1.0f);
    EXPECT_EQ(data->FindAnimation("run"), nullptr);

    // Well-formed JSON without "animations" counts as damaged: null and an error in the log, not
    // an asset with an empty list.
    Put("Spine/Bad.json", R"({ "anims": {} })");
    EXPECT_EQ(Resources::Load<engine::SkeletonDataAsset>("Spine/Bad"), nullptr);
    EXPECT_TRUE(h.LogContains(engine::LogLevel::Error, "Bad.json"));
}

TEST_F(ResourcesTest, LoadAllTakesTheFolderOwnFilesOfTheTypeSortedByName) {
    // b is written before a, so the order of creation cannot pass for sorting by name.
    PutFace("Textures/Faces/b.png");
    PutFace("Textures/Faces/a.png");
    PutFace("Textures/Faces/Deeper/c.png");
    Put("Textures/Faces/notes.txt", "not a picture");
    auto textures = Resources::LoadAll<engine::Texture2D>("Textures/Faces");
    ASSERT_EQ(textures.size(), 2u);
    EXPECT_EQ(textures[0]->name, "a");
    EXPECT_EQ(textures[1]->name, "b");
    // LoadAll and Load share the cache, so both hand out the same object.
    EXPECT_EQ(Resources::Load<engine::Texture2D>("Textures/Faces/a"), textures[0]);
    EXPECT_TRUE(Resources::LoadAll<engine::Texture2D>("Textures/None").empty());
}

TEST(BuiltInResources, TheFaceAtlasesAreThere) {
    engine::test::Harness h;
    fixtures::ScopedEnv env;
    // With the variable cleared, a value from the shell that runs the tests cannot choose the
    // assets folder.
    env.Clear("STORYSTAGE_ASSETS_DIR");
    auto faces = Resources::LoadAll<engine::Texture2D>("Textures/Faces");
    // A lower bound, so further atlases can be added; the loop holds those to the same size too.
    ASSERT_GE(faces.size(), 4u);  // the child's and the bird's faces and mouths
    for (auto& face : faces) {
        EXPECT_EQ(face->width(), kAtlas) << face->name;
        EXPECT_EQ(face->height(), kAtlas) << face->name;
    }
}

TEST(ObjectTemplates, InstantiateUnderAParentKeepsTheTemplateLocalValues) {
    engine::test::Harness h;
    // An empty scene is enough, but one has to be active to receive the objects created below.
    h.engine().scenes().Register("Main", [](engine::Scene&) {});
    h.LoadScene("Main");
    // Registers a function and not an object: it runs for each instance, which is why two
    // instances are two separate objects.
    Resources::RegisterTemplate("Prefab/Test/Marker", [] {
        auto* o = engine::GameObject::Create("Marker");
        o->transform().SetLocalPosition({1, 2, 3});
        o->transform().SetLocalScale({2, 2, 2});
        return o;
    });
    EXPECT_TRUE(Resources::HasTemplate("Prefab/Test/Marker"));
    EXPECT_FALSE(Resources::HasTemplate("Prefab/Test/Other"));
    EXPECT_EQ(Resources::InstantiateTemplate("Prefab/Test/Other"), nullptr);

    auto* parent = engine::GameObject::Create("Parent");
    // Moved and scaled so that keeping the world values would show: the child's local x would then
    // be (1 - 10) / 3 = -3 and its scale 2/3.
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({3, 3, 3});
    auto* child = Resources::InstantiateTemplate("Prefab/Test/Marker", &parent->transform());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->transform().parentObject(), parent);
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(child->transform().localScale(), glm::vec3(2, 2, 2));

    // Each instance is a fresh tree; without a parent it stays at the scene root.
    auto templ = Resources::Load<engine::ObjectTemplate>("Prefab/Test/Marker");
    ASSERT_TRUE(templ);
    auto* root = templ->Instantiate();
    ASSERT_TRUE(root);
    EXPECT_NE(root, child);
    EXPECT_EQ(root->transform().parentObject(), nullptr);
    EXPECT_EQ(root->scene(), h.engine().scenes().GetActiveScene());
}

}  // namespace
