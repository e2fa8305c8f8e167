/*
 * Builds the lobby's pages, tiles and consent dialog in code and registers the makers under the
 * paths they are later instantiated by. A maker lays out a tree of named widgets, adds components
 * and returns the root; where a component has fields for its widgets, they are filled on the spot.
 * For the other widgets no pointer is kept, so their names are what is left to find them by, and a
 * name here is as binding as a path. RegisterLobbyTemplates has to run before one of these paths
 * is asked for.
 */
#include "screens/lobby/lobby_templates.h"

#include <string>

#include "engine/files/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/web_view.h"
#include "framework/ui/screen_widgets.h"
#include "framework/ui/ui_button.h"
#include "screens/lobby/course_page_templates.h"
#include "screens/lobby/project_list_parts.h"
#include "screens/lobby/protocol_dialog.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using glm::vec2;
using glm::vec4;
using namespace screen_widgets;

const vec4 kSky{0.56f, 0.79f, 0.96f, 1.0f};
const vec4 kOrange{0.98f, 0.62f, 0.25f, 1.0f};
const vec4 kRed{0.9f, 0.35f, 0.35f, 1.0f};
const vec4 kGrey{0.82f, 0.84f, 0.88f, 1.0f};

// ---- the project list page ----

GameObject* MakeProjectItem() {
    // Held inactive until its icon, name and buttons are stored, so the tile is switched on
    // complete.
    RectTransform* root = Rect("ProjectItem", nullptr, {0.5f, 0.5f}, {0, 0}, {270, 220});
    root->gameObject()->SetActive(false);
    auto* item = root->gameObject()->AddComponent<ProjectItem>();
    auto* element = root->gameObject()->AddComponent<engine::LayoutElement>();
    element->preferredWidth = 270;
    element->preferredHeight = 220;
    Paint(root, WHITE, false);
    item->icon = Paint(Rect("Icon", root, {0.5f, 1.0f}, {0, -85}, {250, 160}), kGrey, false);
    item->projectName = Label("Name", root, {0.5f, 0.0f}, {0, 24}, {250, 40}, "", 24);
    // Covers the whole tile. The clear paint gives the button a surface for taps while the icon
    // and name show through.
    RectTransform* open = Stretch("OpenBtn", root);
    Paint(open, CLEAR);
    item->openProjectBtn = open->gameObject()->AddComponent<UIButton>();
    // Added after OpenBtn, which covers the tile, so that it lies above it.
    item->deleteBtn = Button("DeleteBtn", root, {1.0f, 1.0f}, {-6, -6}, {56, 56}, kRed, "X", 30);
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

GameObject* MakeProjectsPageItem() {
    RectTransform* root = Rect("ProjectsPageItem", nullptr, {0.0f, 0.5f}, {0, 0}, {1024, 500});
    root->SetPivot({0.0f, 0.5f});
    auto* page = root->gameObject()->AddComponent<ProjectsPageItem>();
    // Makes one row and returns its rect and layout group together. Three tiles of 270 with two
    // gaps of 36 take 882 of the 900 width.
    auto row = [&](const char* name, float y) {
        RectTransform* rect = Rect(name, root, {0.5f, 0.5f}, {0, y}, {900, 230});
        auto* group = rect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        group->spacing = 36;
        group->childAlignment = engine::TextAnchor::MiddleCenter;
        return std::pair{rect, group};
    };
    // The centres lie 236 apart and a row is 230 high, which leaves 6 between the two.
    std::tie(page->firstRow, page->firstGroup) = row("FirstRow", 118);
    std::tie(page->secondRow, page->secondGroup) = row("SecondRow", -118);
    return root->gameObject();
}

GameObject* MakeIndexItem() {
    RectTransform* root = Rect("IndexItem", nullptr, {0.5f, 0.5f}, {0, 0}, {18, 18});
    auto* dot = root->gameObject()->AddComponent<IndexItem>();
    auto* element = root->gameObject()->AddComponent<engine::LayoutElement>();
    element->preferredWidth = 18;
    element->preferredHeight = 18;
    dot->indexImage = Paint(root, {1.0f, 1.0f, 1.0f, 0.6f}, false);
    return root->gameObject();
}

}  // namespace

ProtocolDialog* MakeProtocolDialog(engine::Transform* parent) {
    RectTransform* root = Stretch("ProtocolDialog", parent);
    // Stays inactive on return, unlike the tile and the list page, so the caller decides when the
    // dialog appears.
    root->gameObject()->SetActive(false);
    auto* dialog = root->gameObject()->AddComponent<ProtocolDialog>();
    Paint(root, {0.0f, 0.0f, 0.0f, 0.55f});  // catches every tap behind it
    RectTransform* body = Rect("Body", root, {0.5f, 0.5f}, {0, 0}, {680, 470});
    Paint(body, WHITE);
    Label("Title", body, {0.5f, 1.0f}, {0, -50}, {560, 60}, "用户协议与隐私政策", 34);
    Label("Content", body, {0.5f, 1.0f}, {0, -120}, {600, 60}, "请你阅读并同意以下协议后开始创作",
          24);
    // Three buttons 190 wide at steps of 210 leave gaps of 20 and take 610 of the body's 680.
    dialog->userServiceProtocol = Button("UserServiceProtocolBtn", body, {0.5f, 0.5f}, {-210, 30},
                                         {190, 52}, kOrange, "用户协议", 22);
    dialog->privacyProtocol = Button("PrivacyProtocolBtn", body, {0.5f, 0.5f}, {0, 30}, {190, 52},
                                     kOrange, "隐私政策", 22);
    dialog->childrenPrivacyProtocol = Button("ChildrenPrivacyProtocolBtn", body, {0.5f, 0.5f},
                                             {210, 30}, {190, 52}, kOrange, "儿童隐私", 22);
    RectTransform* box = Rect("Toggle", body, {0.5f, 0.5f}, {-150, -50}, {44, 44});
    Paint(box, kGrey);
    auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
    // The checkmark is the toggle's graphic, shown while the toggle is on. Consent starts off, and
    // is set without notifying so that building the dialog does not count as a choice.
    toggle->graphic = Paint(Rect("Checkmark", box, {0.5f, 0.5f}, {0, 0}, {30, 30}), GREEN, false);
    toggle->SetIsOnWithoutNotify(false);
    dialog->toggle = toggle;
    Label("ToggleText", body, {0.5f, 0.5f}, {40, -50}, {320, 44}, "我已阅读并同意", 24);
    dialog->agreeButton =
        Button("AgreeBtn", body, {0.5f, 0.0f}, {-130, 70}, {220, 76}, GREEN, "同意");
    dialog->disagreeButton =
        Button("DisagreeBtn", body, {0.5f, 0.0f}, {130, 70}, {220, 76}, kGrey, "不同意");
    dialog->closeButton = Button("CloseBtn", body, {1.0f, 1.0f}, {-36, -36}, {56, 56}, kRed, "X");
    return dialog;
}

namespace {

GameObject* MakeProjectListPage() {
    RectTransform* root = Stretch("UIProjectListPage", nullptr);
    root->gameObject()->SetActive(false);
    Paint(Stretch("Bg", root), kSky, false);
    Label("Title", root, {0.0f, 1.0f}, {150, -60}, {260, 60}, "我的作品", 36);

    Button("SettingBtn", root, {1.0f, 1.0f}, {-70, -60}, {100, 76}, kGrey, "设置");
    UIButton* add =
        Button("NewProjectBtn", root, {1.0f, 1.0f}, {-210, -60}, {150, 76}, GREEN, "新建");
    add->gameObject()->AddComponent<NewProjectButton>();
    // One parent for these three buttons, so they can be shown and hidden together. ConfirmBtn
    // sits on the very spot of SettingBtn, and RevokeBtn covers most of NewProjectBtn, so the two
    // sets are alternatives.
    RectTransform* modes = Stretch("DeleteMode", root);
    Button("DeleteBtn", modes, {1.0f, 1.0f}, {-370, -60}, {140, 76}, kOrange, "删除");
    Button("ConfirmBtn", modes, {1.0f, 1.0f}, {-70, -60}, {120, 76}, GREEN, "完成");
    Button("RevokeBtn", modes, {1.0f, 1.0f}, {-220, -60}, {140, 76}, kOrange, "撤销");

    RectTransform* projects = Rect("Projects", root, {0.5f, 0.5f}, {0, -40}, {1024, 520});
    RectTransform* view = Stretch("ScrollView", projects);
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    RectTransform* viewport = Stretch("ViewPort", view);
    Paint(viewport, CLEAR);  // takes the drags between the tiles
    viewport->gameObject()->AddComponent<engine::RectMask2D>();
    // One page wide to begin with and pinned at its left edge, so added width extends to the
    // right. Three pages would make it 3072 wide with 2048 to travel, which puts the middle page
    // at 0.5, as ProjectsScrollRect::InitPageValue counts.
    RectTransform* pages = Rect("PageParent", viewport, {0.0f, 0.5f}, {0, 0}, {1024, 520});
    pages->SetPivot({0.0f, 0.5f});
    scroll->content = pages;
    scroll->viewport = viewport;
    scroll->horizontal = true;
    scroll->vertical = false;
    // No inertia, because ProjectsScrollRect glides to the chosen page itself and a coasting
    // scroll would work against it.
    scroll->inertia = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    auto* snapping = view->gameObject()->AddComponent<ProjectsScrollRect>();
    snapping->sRect = scroll;

    RectTransform* dots = Rect("IndexParent", root, {0.5f, 0.0f}, {0, 36}, {400, 24});
    auto* row = dots->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // With dots of 18 and gaps of 14, twelve dots are 370 wide and still fit the 400; thirteen
    // need 402.
    row->spacing = 14;
    row->childAlignment = engine::TextAnchor::MiddleCenter;

    Label("EmptyElement", root, {0.5f, 0.5f}, {0, -40}, {700, 80}, "还没有作品，点“新建”开始创作吧",
          30);
    Label("Wrapper", root, {0.5f, 0.0f}, {0, 80}, {400, 30}, "正在连接…", 20,
          {1.0f, 1.0f, 1.0f, 0.8f});
    // Made last, so the dialog lies above the rest of the page when shown.
    MakeProtocolDialog(root);
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

// ---- the other pages ----

GameObject* MakeTopBar() {
    RectTransform* root = Rect("UITopBar", nullptr, {0.0f, 1.0f}, {80, -60}, {120, 90});
    Button("CloseBtn", root, {0.5f, 0.5f}, {0, 0}, {96, 76}, kOrange, "返回");
    return root->gameObject();
}

GameObject* MakeSettingPage() {
    RectTransform* root = Stretch("UISettingPage", nullptr);
    // Painted to take taps, unlike the list page's background, so they do not pass to a page
    // beneath.
    Paint(Stretch("Bg", root), kSky);
    Label("Title", root, {0.5f, 1.0f}, {0, -60}, {400, 60}, "设置", 36);
    Label("VersionText", root, {0.5f, 0.5f}, {0, 140}, {500, 50}, "", 28);
    RectTransform* list = Rect("ProtocolContent", root, {0.5f, 0.5f}, {0, -40}, {420, 280});
    // Anchored to the top, middle and bottom of a list 280 high, the buttons stand at 100, 0 and
    // -100, with 28 between them.
    Button("UserServiceProtocolBtn", list, {0.5f, 1.0f}, {0, -40}, {380, 72}, kOrange, "用户协议");
    Button("PrivacyProtocolBtn", list, {0.5f, 0.5f}, {0, 0}, {380, 72}, kOrange, "隐私政策");
    Button("ChildrenPrivacyProtocolBtn", list, {0.5f, 0.0f}, {0, 40}, {380, 72}, kOrange,
           "儿童隐私保护");
    return root->gameObject();
}

GameObject* MakeWebPage() {
    RectTransform* root = Stretch("UIWebPage", nullptr);
    Paint(Stretch("Bg", root), WHITE);
    RectTransform* top = Rect("Top", root, {0.5f, 1.0f}, {0, -50}, {1024, 100});
    Paint(top, kSky);
    Label("TitleText", top, {0.5f, 0.5f}, {0, 0}, {600, 60}, "", 30);
    Button("CloseBtn", top, {0.0f, 0.5f}, {70, 0}, {96, 76}, kOrange, "返回");
    RectTransform* web = Stretch("WebView", root);
    // Keeps the web view below the bar, which is 100 high.
    web->SetOffsetMax({0.0f, -100.0f});
    web->gameObject()->AddComponent<engine::WebView>();
    Label("Hint", web, {0.5f, 0.5f}, {0, 0}, {700, 60}, "", 28);
    return root->gameObject();
}

}  // namespace

void RegisterLobbyTemplates() {
    // The same makers serve both platform folders, giving paths such as
    // "Prefab/Lobby/Pad/UITopBar". The index dot has one path for both, and the consent dialog has
    // none here, being built by a direct call.
    for (const char* platform : {"Pad", "Phone"}) {
        const std::string folder = std::string("Prefab/Lobby/") + platform + "/";
        engine::Resources::RegisterTemplate(folder + "UIProjectListPage", MakeProjectListPage);
        engine::Resources::RegisterTemplate(folder + "ProjectItem", MakeProjectItem);
        engine::Resources::RegisterTemplate(folder + "ProjectsPageItem", MakeProjectsPageItem);
        engine::Resources::RegisterTemplate(folder + "UITopBar", MakeTopBar);
        engine::Resources::RegisterTemplate(folder + "UISettingPage", MakeSettingPage);
        engine::Resources::RegisterTemplate(folder + "UIWebPage", MakeWebPage);
    }
    engine::Resources::RegisterTemplate("Prefab/Lobby/IndexItem", MakeIndexItem);
    RegisterCoursePageTemplates();
}
