/*
 * Makes a still picture of the guide character by dressing a temporary model in a studio far from
 * the lobby, capturing it with a camera of its own and wrapping the result in a sprite. Render
 * borrows the shared ActorDressUpManager for this and leaves it bound to no body, so InitOperation
 * has to be called before anything else is dressed.
 */
#include "screens/lobby/guide_portrait.h"

#include <exception>

#include "dressup/actor_dress_up_manager.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "framework/core/resource_manager.h"
#include "framework/helpers/screen_tool.h"
#include "framework/helpers/shadow_capture.h"
#include "framework/ui/ui_root.h"
#include "stage/actor/actor_templates.h"
#include "stage/helpers/engine_helper.h"

namespace guide_portrait {

namespace {

// Far below anything the lobby shows, so the portrait camera sees the guide alone.
constexpr glm::vec3 kStudio{0.0f, -1000.0f, 0.0f};

void PutOn(ActorDressUpManager& dresser, engine::GameObject& body,
           const Zorvat::Def::ActorBaseInfo& look) {
    // If the dresser cannot be bound, nothing can be put on; the error is logged and Render goes
    // on with the undressed body.
    try {
        dresser.InitOperation(body);
    } catch (const std::exception& error) {
        engine::Log::Error("The guide character is not dressed: {}", error.what());
        return;
    }
    for (const std::string& id : {look.face, look.mouth}) {
        // Face and mouth are tried separately, so a failure of one still lets the other and the
        // clothes be put on.
        try {
            dresser.DressFace(id);
        } catch (const std::exception& error) {
            engine::Log::Error("The guide's face item {} is not put on: {}", id, error.what());
        }
    }
    dresser.DressUpWithActorbaseInfo(look);
}

}  // namespace

Zorvat::Def::ActorBaseInfo GuideLook() {
    Zorvat::Def::ActorBaseInfo look;
    look.face = "00000";
    look.mouth = "10000";
    look.hair = "20000";
    look.shirt = "30000";
    look.pant = "40000";
    look.shoes = "50000";
    look.headJewelry = "60000";
    return look;
}

std::shared_ptr<engine::Sprite> Render(glm::ivec2 size) {
    // The face textures are loaded before PutOn asks for face items.
    ResourceManager::GetInstance()->LoadFacesTextures();
    engine::GameObject* studio = engine::GameObject::Create("GuideStudio");
    studio->transform().SetPosition(kStudio);
    engine::GameObject* body =
        engine::Resources::InstantiateTemplate(KBODY_TEMPLATE, &studio->transform());
    if (!body) {
        engine::Log::Error("The guide character has no model {}", KBODY_TEMPLATE);
        // The studio is removed on this path too, and the caller gets null instead of a sprite.
        engine::DestroyImmediate(studio);
        return nullptr;
    }
    body->transform().SetLocalPosition(glm::vec3(0.0f));
    body->transform().SetLocalEulerAngles(Util::EngineHelper::DEFAULT_ANGLE);
    ActorDressUpManager& dresser = *ActorDressUpManager::GetInstance();
    PutOn(dresser, *body, GuideLook());

    // Framed as the dress-up room frames a character's icon.
    engine::GameObject* eye = engine::GameObject::Create("GuideCamera");
    // Parented without keeping its world place, so the offset below counts from the studio: the
    // camera ends up at (0, -999.28, -2.7).
    eye->transform().SetParent(&studio->transform(), false);
    eye->transform().SetLocalPosition({0.0f, 0.72f, -2.7f});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 34.0f;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // Zero alpha leaves the picture transparent around the guide, so it can lie over any page.
    camera->backgroundColor = {0.0f, 0.0f, 0.0f, 0.0f};
    // Layer n is bit 1 << n; inverting the two bits keeps all layers but the interface and the
    // shadow capture.
    camera->cullingMask = ~((1 << UIRoot::UI_LAYER) | (1 << ShadowCapture::LAYER));
    std::shared_ptr<engine::Texture2D> picture = ScreenTool::Capture(camera, size.x, size.y);
    engine::RenderTexture::SetActive(nullptr);
    dresser.operation.reset();  // both bound to a body that goes now
    dresser.meshManager.reset();
    engine::DestroyImmediate(studio);

    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "Guide";
    // The rect spans the whole picture, in pixels.
    sprite->rect = {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)};
    sprite->texture = std::move(picture);
    return sprite;
}

}  // namespace guide_portrait
