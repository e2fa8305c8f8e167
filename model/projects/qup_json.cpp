/*
 * Maps the project records to JSON and back, with a writer and a reader for each record type.
 * Writing builds a tree from the innermost records outwards and dumps it; reading parses the text,
 * then walks the tree through JsonObject, which checks kinds and supplies defaults. The key
 * strings are the only link between the two directions: a key changed on one side alone would read
 * back as a default without any error. The records returned hold copies, so the tree can go once
 * reading is done.
 */
#include "model/projects/qup_json.h"

namespace projects {
using namespace Zorvat::Def;

namespace {

// The order of these assignments is the order of keys in the file, because Json keeps insertion
// order.
Json ToJson(const ActorInfo& a) {
    Json j = Json::object();
    j["name"] = a.name;
    j["type"] = a.type;
    j["resName"] = a.resName;
    j["dressName"] = a.dressName;
    j["position"] = Vector3Json(a.position);
    j["rotation"] = Vector3Json(a.rotation);
    j["scale"] = Vector3Json(a.scale);
    j["blockEvents"] = a.blockEvents;
    j["parent"] = a.parent;
    j["parentPoint"] = a.parentPoint;
    j["originScale"] = Vector3Json(a.originScale);
    j["grabbingScale"] = Vector3Json(a.grabbingScale);
    j["isBeingPlace"] = a.isBeingPlace;
    j["faceType"] = a.faceType;
    j["mouthType"] = a.mouthType;
    return j;
}

// Every call makes a new record, so actors that shared one record before saving come back as
// separate, equal ones.
std::shared_ptr<ActorInfo> ActorFrom(const JsonObject& o) {
    auto a = std::make_shared<ActorInfo>();
    a->name = o.Text("name");
    a->type = o.Text("type");
    a->resName = o.Text("resName");
    a->dressName = o.Text("dressName");
    a->position = o.Vector3("position");
    a->rotation = o.Vector3("rotation");
    a->scale = o.Vector3("scale");
    a->blockEvents = o.Text("blockEvents");
    a->parent = o.Text("parent");
    a->parentPoint = o.Text("parentPoint");
    a->originScale = o.Vector3("originScale");
    a->grabbingScale = o.Vector3("grabbingScale");
    a->isBeingPlace = o.Bool("isBeingPlace");
    a->faceType = o.Text("faceType");
    a->mouthType = o.Text("mouthType");
    return a;
}

Json ToJson(const SceneInfo& s) {
    Json actors = Json::array();
    // A null pointer is written as a default actor, which keeps the later actors at their
    // positions. It reads back as a blank record, not as null.
    for (auto& actor : s.actors) actors.push_back(ToJson(actor ? *actor : ActorInfo{}));
    Json j = Json::object();
    j["name"] = s.name;
    j["defaultActorID"] = s.defaultActorID;
    j["actors"] = std::move(actors);
    j["skyboxName"] = s.skyboxName;
    j["terianName"] = s.terianName;
    return j;
}

SceneInfo SceneFrom(const JsonObject& o) {
    SceneInfo s;
    s.name = o.Text("name");
    s.defaultActorID = o.Text("defaultActorID");
    // ObjectList calls ActorFrom with a place such as "scenesInfo[1].actors[0]", so an error
    // inside an actor names its scene as well.
    s.actors = o.ObjectList("actors", ActorFrom);
    s.skyboxName = o.Text("skyboxName");
    s.terianName = o.Text("terianName");
    return s;
}

Json ToJson(const ActorBaseInfo& c) {
    Json j = Json::object();
    j["id"] = c.id;
    j["name"] = c.name;
    j["face"] = c.face;
    j["mouth"] = c.mouth;
    j["hair"] = c.hair;
    j["body"] = c.body;
    j["shirt"] = c.shirt;
    j["pant"] = c.pant;
    j["shoes"] = c.shoes;
    j["headJewelry"] = c.headJewelry;
    j["faceJewelry"] = c.faceJewelry;
    j["backJewelry"] = c.backJewelry;
    j["isNewCreate"] = c.isNewCreate;
    return j;
}

std::shared_ptr<ActorBaseInfo> CharacterFrom(const JsonObject& o) {
    auto c = std::make_shared<ActorBaseInfo>();
    // The id is the one number here; a text such as "5" is refused, not converted.
    c->id = o.Int("id");
    c->name = o.Text("name");
    c->face = o.Text("face");
    c->mouth = o.Text("mouth");
    c->hair = o.Text("hair");
    c->body = o.Text("body");
    c->shirt = o.Text("shirt");
    c->pant = o.Text("pant");
    c->shoes = o.Text("shoes");
    c->headJewelry = o.Text("headJewelry");
    c->faceJewelry = o.Text("faceJewelry");
    c->backJewelry = o.Text("backJewelry");
    c->isNewCreate = o.Bool("isNewCreate");
    return c;
}

Json ToJson(const MaterialLibInfo& m) {
    Json actors = Json::array();
    // As with scene actors, a null character becomes a default one, so the list keeps its length.
    for (auto& c : m.actors) actors.push_back(ToJson(c ? *c : ActorBaseInfo{}));
    Json j = Json::object();
    j["actors"] = std::move(actors);
    // The library turns a vector of strings into a JSON array, and an empty vector into [], not
    // null.
    j["terians"] = m.terians;
    j["skyboxes"] = m.skyboxes;
    return j;
}

MaterialLibInfo MaterialLibFrom(const JsonObject& o) {
    MaterialLibInfo m;
    m.actors = o.ObjectList("actors", CharacterFrom);
    m.terians = o.TextList("terians");
    m.skyboxes = o.TextList("skyboxes");
    return m;
}

Json ToJson(const QupAssetInfo& a) {
    Json audios = Json::array();
    // A braced list of key and value pairs becomes an object, so one clip gives {"id": "..."}. The
    // same rule builds the object returned below.
    for (auto& clip : a.audios) audios.push_back(Json{{"id", clip.id}});
    return Json{{"audios", std::move(audios)}};
}

QupAssetInfo AssetsFrom(const JsonObject& o) {
    QupAssetInfo a;
    // The lambda names QupAudioInfo because its constructor from a string is explicit.
    a.audios =
        o.ObjectList("audios", [](const JsonObject& c) { return QupAudioInfo(c.Text("id")); });
    return a;
}

Json ToJson(const QupPreviewInfo& p) {
    Json j = Json::object();
    j["id"] = p.id;
    j["name"] = p.name;
    j["version"] = p.version;
    j["icon"] = p.icon;
    // Both times travel as plain text and are not parsed here, so an entry with an unreadable date
    // still loads and saves unchanged.
    j["createTime"] = p.createTime;
    j["lastEditedTime"] = p.lastEditedTime;
    return j;
}

QupPreviewInfo PreviewFrom(const JsonObject& o) {
    QupPreviewInfo p;
    p.id = o.Text("id");
    p.name = o.Text("name");
    p.version = o.Text("version");
    p.icon = o.Text("icon");
    p.createTime = o.Text("createTime");
    p.lastEditedTime = o.Text("lastEditedTime");
    return p;
}

}  // namespace

Json ToJson(const QupProjectInfo& info) {
    Json scenes = Json::array();
    for (auto& scene : info.scenesInfo) scenes.push_back(ToJson(scene));
    Json j = Json::object();
    j["id"] = info.id;
    j["defaultSceneID"] = info.defaultSceneID;
    j["version"] = info.version;
    j["scenesInfo"] = std::move(scenes);
    j["materialLib"] = ToJson(info.materialLib);
    j["assetInfo"] = ToJson(info.assetInfo);
    return j;
}

QupProjectInfo ProjectInfoFromJson(const Json& json) {
    // The empty place marks the root, so messages start directly with the key.
    JsonObject o(json, "");
    QupProjectInfo info;
    info.id = o.Text("id");
    info.defaultSceneID = o.Text("defaultSceneID");
    info.version = o.Text("version");
    info.scenesInfo = o.ObjectList("scenesInfo", SceneFrom);
    // When the key is absent or null, Object supplies an empty object and the library comes out
    // with empty lists; the assets work the same way.
    info.materialLib = MaterialLibFrom(o.Object("materialLib"));
    info.assetInfo = AssetsFrom(o.Object("assetInfo"));
    return info;
}

std::string ProjectFileText(const QupProjectInfo& info) { return DumpJson(ToJson(info)); }

QupProjectInfo ParseProjectFile(std::string_view text) {
    // The temporary tree lives until the end of this expression, long enough for the JsonObjects
    // that point into it.
    return ProjectInfoFromJson(ParseJson(text));
}

std::string ProjectListText(const ListSerialization<QupPreviewInfo>& list) {
    Json entries = Json::array();
    // Entries keep the order of the list; nothing here sorts them by time.
    for (auto& entry : list.target) entries.push_back(ToJson(entry));
    return DumpJson(Json{{"target", std::move(entries)}});
}

ListSerialization<QupPreviewInfo> ParseProjectList(std::string_view text) {
    const Json json = ParseJson(text);
    // A missing "target" gives an empty list, but a root that is not an object is a FormatError.
    return ListSerialization<QupPreviewInfo>(
        JsonObject(json, "").ObjectList("target", PreviewFrom));
}

}  // namespace projects
