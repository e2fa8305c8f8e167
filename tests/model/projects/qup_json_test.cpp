/*
 * Pins down the JSON text of project files and project lists: the exact bytes written, what a read
 * fills in or ignores, and what it refuses. SmallProject() supplies a project with one scene, one
 * actor and one character, which is compared with a literal text and, after some changes, sent
 * through a write and a read. The refusal tests expect a FormatError, and for damaged values its
 * message must name the path to the place.
 */
#include "model/projects/qup_json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zorvat::Def;
using projects::FormatError;

// Makes new actor objects on each call, so a test can change them through the shared pointers
// without affecting another. Some members, such as grabbingScale and the character's face, are
// left alone on purpose of the expected text, which shows their defaults.
QupProjectInfo SmallProject() {
    auto actor = std::make_shared<ActorInfo>();
    actor->name = "8c9d0e1f-2a3b-4c5d-9e6f-7a8b9c0d1e2f";
    actor->resName = "Boy";
    actor->dressName = "boy_default";
    actor->position = {0.1f, -2.5f, 3.0f};
    actor->rotation = {0.0f, 180.0f, 0.0f};
    actor->scale = {1.0f, 1.0f, 1.0f};
    actor->blockEvents = "<ArrayOfKEvent />";
    actor->originScale = {1.25f, 1.25f, 1.25f};
    actor->isBeingPlace = true;
    actor->faceType = "HAPPY";
    actor->mouthType = "IDLE";
    auto character = std::make_shared<ActorBaseInfo>();
    character->name = "c1";
    character->hair = "HAIR_01";
    character->isNewCreate = true;

    QupProjectInfo info;
    info.id = "p1";
    info.defaultSceneID = "s1";
    info.version = "v0";
    info.scenesInfo.push_back({"s1", "", {actor}, "Sunny", "Grass"});
    info.materialLib.actors = {character};
    info.materialLib.terians = {"Grass"};
    return info;
}

TEST(ProjectFileFormat, WritesEveryFieldInOrderCompactly) {
    // Keys come in a fixed order that is not alphabetical, and empty texts and lists are written,
    // not left out. Floats take their shortest form, so 0.1f is 0.1, and whole ones keep a ".0",
    // while the integer id is a plain 0.
    const std::string expected =
        R"({"id":"p1","defaultSceneID":"s1","version":"v0","scenesInfo":[{"name":"s1",)"
        R"("defaultActorID":"","actors":[{"name":"8c9d0e1f-2a3b-4c5d-9e6f-7a8b9c0d1e2f",)"
        R"("type":"","resName":"Boy","dressName":"boy_default",)"
        R"("position":{"x":0.1,"y":-2.5,"z":3.0},"rotation":{"x":0.0,"y":180.0,"z":0.0},)"
        R"("scale":{"x":1.0,"y":1.0,"z":1.0},"blockEvents":"<ArrayOfKEvent />","parent":"",)"
        R"("parentPoint":"","originScale":{"x":1.25,"y":1.25,"z":1.25},)"
        R"("grabbingScale":{"x":0.0,"y":0.0,"z":0.0},"isBeingPlace":true,"faceType":"HAPPY",)"
        R"("mouthType":"IDLE"}],"skyboxName":"Sunny","terianName":"Grass"}],)"
        R"("materialLib":{"actors":[{"id":0,"name":"c1","face":"","mouth":"","hair":"HAIR_01",)"
        R"("body":"","shirt":"","pant":"","shoes":"","headJewelry":"","faceJewelry":"",)"
        R"("backJewelry":"","isNewCreate":true}],"terians":["Grass"],"skyboxes":[]},)"
        R"("assetInfo":{"audios":[]}})";
    EXPECT_EQ(projects::ProjectFileText(SmallProject()), expected);
}

TEST(ProjectFileFormat, ReadsBackEqualAndRewritesTheSameBytes) {
    QupProjectInfo info = SmallProject();
    info.assetInfo.audios = {QupAudioInfo("a1"), QupAudioInfo("a2")};
    // Values that break if too few digits are written: 123456.78f is really 123456.78125, and the
    // text must lead back to that same float.
    info.scenesInfo[0].actors[0]->position = {1e-7f, 123456.78f, -0.3f};
    const std::string first = projects::ProjectFileText(info);
    const QupProjectInfo read = projects::ParseProjectFile(first);
    // The read creates its own actors, so this holds only if equality compares what the shared
    // pointers point to and not the pointers.
    EXPECT_EQ(read, info);
    EXPECT_EQ(projects::ProjectFileText(read), first);
}

TEST(ProjectFileFormat, AbsentKeysAreDefaultsAndUnknownKeysAreIgnored) {
    const QupProjectInfo read = projects::ParseProjectFile(
        R"({"id":"p","later":{"deep":[1,2]},"scenesInfo":[{"actors":[{"name":"a",)"
        R"("position":{"x":2}}]}],"materialLib":{"actors":[{}]}})");
    EXPECT_EQ(read.version, "");
    // ASSERT, not EXPECT, because the lines below index the list and must not run on an empty one.
    ASSERT_EQ(read.scenesInfo.size(), 1u);
    EXPECT_EQ(read.scenesInfo[0].name, "");
    ASSERT_EQ(read.scenesInfo[0].actors.size(), 1u);
    const ActorInfo& actor = *read.scenesInfo[0].actors[0];
    // A vector given in part keeps zero for the rest, and a whole number is accepted for a float.
    EXPECT_EQ(actor.position, glm::vec3(2.0f, 0.0f, 0.0f));
    // A missing scale reads as zero, not as one.
    EXPECT_EQ(actor.scale, glm::vec3(0.0f));
    EXPECT_FALSE(actor.isBeingPlace);
    ASSERT_EQ(read.materialLib.actors.size(), 1u);
    EXPECT_EQ(*read.materialLib.actors[0], ActorBaseInfo{});
    EXPECT_TRUE(read.assetInfo.audios.empty());
    EXPECT_EQ(projects::ParseProjectFile("{}"), QupProjectInfo{});
}

TEST(ProjectFileFormat, DamageIsAFormatErrorNamingItsPlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    // Paths count list entries from 0. 1e400 is too large even for a double, so the JSON parser
    // itself refuses it, while 1e39 fits a double but not a float and is refused with its path.
    // 2147483648 is one more than a 32-bit int holds. In the audios case the error names entry 1,
    // which shows that the null id of entry 0 was accepted.
    const Case cases[] = {
        {"", "not JSON"},
        {"{\"id\":\"p\"", "not JSON"},
        {R"({"scenesInfo":[{"actors":[{"position":{"x":1e400}}]}]})", "not JSON"},
        {"[]", "expected an object"},
        {R"({"id":5})", "id: expected a text"},
        {R"({"scenesInfo":{}})", "scenesInfo: expected a list"},
        {R"({"scenesInfo":[7]})", "scenesInfo[0]: expected an object"},
        {R"({"scenesInfo":[{"actors":[{"position":{"x":"1"}}]}]})",
         "scenesInfo[0].actors[0].position.x: expected a number"},
        {R"({"scenesInfo":[{"actors":[{"scale":{"y":1e39}}]}]})",
         "scenesInfo[0].actors[0].scale.y: expected a number within"},
        {R"({"materialLib":{"actors":[{"id":1.5}]}})",
         "materialLib.actors[0].id: expected a whole"},
        {R"({"materialLib":{"actors":[{"id":2147483648}]}})", "materialLib.actors[0].id"},
        {R"({"materialLib":{"terians":["a",3]}})", "materialLib.terians[1]: expected a text"},
        {R"({"assetInfo":{"audios":[{"id":null},{"id":[]}]}})", "assetInfo.audios[1].id"},
        {R"({"scenesInfo":[{"actors":[{"isBeingPlace":1}]}]})", "isBeingPlace: expected true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            projects::ParseProjectFile(c.text);
            ADD_FAILURE() << "read without an error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
        }
    }
}

// The nested lists sit under a key the reader ignores, so the depth limit has to apply to the
// whole text and not only to known members. 50 levels must still pass, so the limit cannot be set
// very low.
TEST(ProjectFileFormat, DeepNestingIsRefusedAsDamaged) {
    const std::string deep =
        "{\"later\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_THROW(projects::ParseProjectFile(deep), FormatError);
    const std::string fine = "{\"later\":" + std::string(50, '[') + std::string(50, ']') + "}";
    EXPECT_NO_THROW(projects::ParseProjectFile(fine));
}

TEST(ProjectFileFormat, RawBytesOfABinaryFileStayOutOfTheError) {
    try {
        projects::ParseProjectFile(std::string("\x01\xff\x1b[2J", 6));
        ADD_FAILURE();
    } catch (const FormatError& e) {
        // As unsigned char, the byte 0xff compares as 255; a signed char would make it negative.
        // Only 0x20 to 0x7e pass, so line breaks are ruled out as well.
        for (unsigned char c : std::string(e.what())) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
    }
}

TEST(ProjectFileFormat, TextThatIsNotUtf8IsWrittenReplacedNotRefused) {
    QupProjectInfo info;
    // The byte 0xff cannot occur in UTF-8. It is written as the replacement character U+FFFD,
    // bytes EF BF BD, so the original byte is lost, but the project can still be saved.
    info.id = std::string("bad\xff", 4);
    const std::string text = projects::ProjectFileText(info);
    EXPECT_EQ(projects::ParseProjectFile(text).id, "bad\xEF\xBF\xBD");
}

TEST(ProjectListFormat, WritesEntriesInOrderAndReadsThemBack) {
    ListSerialization<QupPreviewInfo> list(
        {{"p1", "", "v0", "p1/ProjectsIcon/s1.png", "2026-01-02T03:04:05Z", "2026-01-02T03:04:06Z"},
         {"p2", "故事", "", "", "", ""}});
    const std::string text = projects::ProjectListText(list);
    EXPECT_EQ(text,
              R"({"target":[{"id":"p1","name":"","version":"v0","icon":"p1/ProjectsIcon/s1.png",)"
              R"("createTime":"2026-01-02T03:04:05Z","lastEditedTime":"2026-01-02T03:04:06Z"},)"
              R"({"id":"p2","name":"故事","version":"","icon":"","createTime":"",)"
              R"("lastEditedTime":""}]})");
    EXPECT_EQ(projects::ParseProjectList(text).ToList(), list.ToList());
    EXPECT_TRUE(projects::ParseProjectList("{}").ToList().empty());
    EXPECT_THROW(projects::ParseProjectList(R"({"target":[{"id":1}]})"), FormatError);
}

}  // namespace
