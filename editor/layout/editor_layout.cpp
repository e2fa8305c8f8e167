/*
 * Builds the block editor's object tree in code and registers the makers of the templates that
 * blocks, inputs, slots and drag markers come from. BuildBlockEditor assembles the tree under an
 * inactive root, links the parts to each other and then switches the root on, so that components
 * wake with their references set. The registered makers work the same way on a smaller scale: each
 * returns one finished, switched-on object. Sizes that depend on the device come from
 * EditorWidths; phone and tablet share one structure and differ in these numbers and in the
 * toolbox's name.
 */
#include "editor/layout/editor_layout.h"

#include "editor/blocks/block.h"
#include "editor/blocks/block_configs.h"
#include "editor/blocks/c_block.h"
#include "editor/debugger/block_debugger.h"
#include "editor/debugger/debugging_trigger.h"
#include "editor/drag/block_dragger.h"
#include "editor/drag/position_line.h"
#include "editor/host/zodur_wrapper.h"
#include "editor/inputs/dropdown_input.h"
#include "editor/inputs/interactive_input.h"
#include "editor/inputs/keyboard_input.h"
#include "editor/slots/block_slot.h"
#include "editor/slots/then_slot.h"
#include "editor/tabs/actor_icon.h"
#include "editor/tabs/event_panel.h"
#include "editor/workspace/event_button.h"
#include "editor/workspace/toolbox.h"
#include "editor/workspace/workspace.h"
#include "engine/files/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "framework/helpers/screen_tool.h"

namespace Zodur {

namespace {

using engine::GameObject;
using engine::RectTransform;

// The editor's colours.
constexpr glm::vec4 kPanel{0.93f, 0.95f, 0.98f, 1.0f};
constexpr glm::vec4 kToolbox{0.84f, 0.89f, 0.96f, 1.0f};
constexpr glm::vec4 kSlot{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kSlotWithThen{1.0f, 0.97f, 0.88f, 1.0f};
constexpr glm::vec4 kInk{0.25f, 0.3f, 0.4f, 1.0f};
// With alpha 0 a picture is not seen but can still be a raycast target, as the items' faces, a
// loop's column and the viewport are.
constexpr glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};

constexpr float kSlotPadding = 10.0f;
constexpr float kSlotMinHeight = 240.0f;
constexpr float kThenHead = 56.0f;
constexpr float kChooserHeight = 56.0f;

// Sizes of the editor's parts in canvas units; phones have larger blocks and
// tabs, for smaller screens held further from the eyes.
struct Widths {
    float editor, toolbox, slot;
    glm::vec2 tab;  // one event tab
    float tabsRow;  // the row of tabs along the top
};
// The editor's width must leave a margin beside the slot. On a tablet 420 - 96 - 280 = 44, so 22
// on each side; on a phone 500 - 124 - 330 = 46, so 23. The debugging indicator, 22 wide, stands
// in the left one.
Widths EditorWidths() {
    bool tablet = ScreenTool::IsTablet();
    return tablet ? Widths{420.0f, 96.0f, 280.0f, {52.0f, 36.0f}, 40.0f}
                  : Widths{500.0f, 124.0f, 330.0f, {64.0f, 44.0f}, 48.0f};
}

// An inactive object with a rect transform: its components wake once it is
// switched on, with their fields set.
GameObject* Node(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create<RectTransform>(name);
    // Only an object without a parent is switched off here. A child stays on by itself and sleeps
    // because its root is off, so add children before switching the root on; under an active
    // parent their components would wake before their fields are set.
    if (parent)
        o->transform().SetParent(&parent->transform(), false);
    else
        o->SetActive(false);
    return o;
}

// The object must have a rect transform, as those from Node do; the result is dereferenced
// unchecked.
RectTransform& RectOf(GameObject* o) { return *RectTransform::Of(*o); }

engine::Image* Picture(GameObject* o, glm::vec4 color, bool raycast = true) {
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

// A centred text over the whole of parent that lets taps through.
engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size,
                    glm::vec4 color) {
    GameObject* o = Node(name, parent);
    RectTransform& r = RectOf(o);
    r.SetAnchors({0, 0}, {1, 1});
    r.SetOffsetMin({0, 0});
    r.SetOffsetMax({0, 0});
    auto* label = o->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

// Offsets are distances from the anchors. Where both anchors share a coordinate, the two offsets
// give the size on that axis: x anchors 0 and 0 with offsets 0 and 96 make a strip 96 wide at the
// left edge. Where the anchors span the parent, the offsets are insets, so (4, 4) and (-4, -4)
// leave a border of 4 all round.
void Place(GameObject* o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
           glm::vec2 offsetMin, glm::vec2 offsetMax) {
    RectTransform& r = RectOf(o);
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetOffsetMin(offsetMin);
    r.SetOffsetMax(offsetMax);
}

// One pixel is enough for a flat colour, since the image that shows the sprite stretches it to its
// own size.
std::shared_ptr<engine::Sprite> Plain(const std::string& name, glm::u8vec4 color) {
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    texture->SetPixel(0, 0, color);
    return std::make_shared<engine::Sprite>(
        engine::Sprite{name, texture, engine::Rect{0, 0, 1, 1}});
}

// A column laid out top to bottom that is as tall as what it holds.
GameObject* Column(const std::string& name, GameObject* parent, float spacing) {
    GameObject* column = Node(name, parent);
    auto* group = column->AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = spacing;
    group->childAlignment = engine::TextAnchor::UpperCenter;
    // Only the height is fitted; the width stays with the caller's anchors.
    column->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    return column;
}

// ---- blocks ----

GameObject* BlockBody(const std::string& name) {
    // Returned switched off, so that the caller can add its own component and fill in its fields
    // before the first wake.
    GameObject* o = Node(name);
    engine::Image* background = Picture(o, glm::vec4(1.0f));
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = background;
    o->AddComponent<engine::CanvasGroup>();
    return o;
}

GameObject* MakeBlock() {
    GameObject* o = BlockBody("Block");
    Picture(Node("Icon", o), glm::vec4(1.0f), false)->preserveAspect = true;
    auto* block = o->AddComponent<Block>();
    // The prefab fields hold template names, the same ones that RegisterEditorTemplates registers.
    // They are set before SetActive(true) so that the block has them when it wakes.
    block->dropdownInputPrefab = DROPDOWN_INPUT_TEMPLATE;
    block->interactiveInputPrefab = INTERACTIVE_INPUT_TEMPLATE;
    o->SetActive(true);
    return o;
}

// Declared ahead of its definition because a loop block contains a slot of its own.
GameObject* MakeSlot(const std::string& name, GameObject* parent, bool loopColumn);

GameObject* MakeCBlock() {
    GameObject* o = BlockBody("CBlock");
    // The last argument makes this a loop's column: clear background, no padding, and no arrow or
    // minimum height set.
    GameObject* wrap = MakeSlot("WrapSlot", o, true);
    auto* loop = o->AddComponent<CBlock>();
    loop->dropdownInputPrefab = DROPDOWN_INPUT_TEMPLATE;
    loop->interactiveInputPrefab = INTERACTIVE_INPUT_TEMPLATE;
    loop->keyboardInputPrefab = KEYBOARD_INPUT_TEMPLATE;
    loop->wrapSlot = wrap->GetComponent<BlockSlot>();
    o->SetActive(true);
    return o;
}

// The face every input shares: a light square with a masked caption area.
GameObject* InputFace(const std::string& name, GameObject*& mask) {
    GameObject* o = Node(name);
    RectTransform& r = RectOf(o);
    // Both anchors are the parent's top left corner, so the face has a fixed size and is
    // positioned from that corner.
    r.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    Picture(o, {1.0f, 1.0f, 1.0f, 0.92f});
    mask = Node("Mask", o);
    Place(mask, {0, 0}, {1, 1}, {0.5f, 0.5f}, {4, 4}, {-4, -4});
    return o;
}

engine::Image* CaptionImage(GameObject* mask) {
    GameObject* caption = Node("Caption", mask);
    Place(caption, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    engine::Image* image = Picture(caption, glm::vec4(1.0f), false);
    image->preserveAspect = true;
    return image;
}

// A popup hanging below its input, centred on it.
GameObject* PopupUnder(GameObject* input, const std::string& name, glm::vec2 size) {
    GameObject* popup = Node(name, input);
    RectTransform& r = RectOf(popup);
    r.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // The pivot at the top centre makes a popup of any height grow downwards; the -6 below leaves
    // a gap under the input.
    r.SetPivot({0.5f, 1.0f});
    r.SetSizeDelta(size);
    r.SetAnchoredPosition({0.0f, -6.0f});
    Picture(popup, {1.0f, 1.0f, 1.0f, 0.98f});
    return popup;
}

constexpr float kItemEdge = 48.0f;
constexpr float kRowHeight = 49.0f;

// The grid's template: rows of items, each item an on/off widget with the
// option's picture over the mark of the chosen one.
// labelled: each item also has words beside its picture (the event chooser's).
void DropdownTemplate(KDropdown& dropdown, int perRow, float itemWidth = kItemEdge,
                      bool labelled = false) {
    // The 18 is the padding of 9 on both sides. Four items of 48 give 18 + 192 = 210, the event
    // chooser's two of 170 give 358, and the height for a single row is 18 + 49 = 67. perRow only
    // sizes the template: how many options go in a row is the dropdown's own itemPerRow, and the
    // two have to agree.
    GameObject* popup = PopupUnder(dropdown.gameObject(), "Template",
                                   {18.0f + perRow * itemWidth, 18.0f + kRowHeight});
    auto* rows = popup->AddComponent<engine::VerticalLayoutGroup>();
    rows->padding = {9, 9, 9, 9};
    rows->childAlignment = engine::TextAnchor::UpperCenter;
    GameObject* row = Node("Row", popup);
    RectOf(row).SetSizeDelta({perRow * itemWidth, kRowHeight});
    row->AddComponent<engine::HorizontalLayoutGroup>()->childAlignment =
        engine::TextAnchor::MiddleLeft;
    GameObject* item = Node("Item", row);
    RectOf(item).SetSizeDelta({itemWidth, kRowHeight});
    // The clear face is the item's raycast target over its whole area; the mark and the picture
    // above it are made with raycasts off.
    engine::Image* face = Picture(item, kClear);
    GameObject* selected = Node("Selected", item);
    Place(selected, {0, 0}, {1, 1}, {0.5f, 0.5f}, {2, 2}, {-2, -2});
    engine::Image* mark = Picture(selected, {1.0f, 0.85f, 0.45f, 1.0f}, false);
    GameObject* picture = Node("Item Image", item);
    // 49 - 10 = 39, which leaves 5 above and below the picture.
    const float edge = kRowHeight - 10.0f;
    if (labelled)  // at the item's left, its words to its right
        Place(picture, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {5, -edge / 2}, {5 + edge, edge / 2});
    else
        Place(picture, {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 5}, {-5, -5});
    engine::Image* image = Picture(picture, glm::vec4(1.0f), false);
    image->preserveAspect = true;
    if (labelled) {
        // Under the picture, so that dimming the picture dims them too.
        engine::Text* words = Label(picture, "Label", "", 18, kInk);
        // Counted from the picture's right edge. With an item 170 wide the picture covers 5 to 44;
        // the words start 6 further on, at 50, and end at 44 + (170 - 39 - 10) = 165, again 5
        // short of the item's edge.
        Place(words->gameObject(), {1, 0}, {1, 1}, {0, 0.5f}, {6, 0}, {itemWidth - edge - 10, 0});
        words->alignment = engine::TextAnchor::MiddleLeft;
    }
    auto* toggle = item->AddComponent<engine::Toggle>();
    toggle->targetGraphic = face;
    // The row and the item stay inside the popup as patterns, so these references point into the
    // template and must be remapped when the whole input is copied.
    dropdown.popupTemplate = popup;
    dropdown.itemRowTemplate = row;
    dropdown.itemImage = image;
    dropdown.itemSelectedIcon = mark;
    // Being a child, the popup was never switched off by Node. Without this it would appear as
    // soon as the input is activated.
    popup->SetActive(false);
}

GameObject* MakeDropdownInput() {
    GameObject* mask = nullptr;
    GameObject* o = InputFace("DropdownInput", mask);
    auto* input = o->AddComponent<DropdownInput>();
    input->captionImage = CaptionImage(mask);
    input->transition = engine::Selectable::Transition::None;
    DropdownTemplate(*input, input->itemPerRow);
    o->SetActive(true);
    return o;
}

GameObject* MakeInteractiveInput() {
    GameObject* mask = nullptr;
    GameObject* o = InputFace("InteractiveInput", mask);
    auto* input = o->AddComponent<InteractiveInput>();
    input->captionImage = CaptionImage(mask);
    input->transition = engine::Selectable::Transition::None;
    o->SetActive(true);
    return o;
}

// The loop count's keypad: 1 to 9 and the endless sign.
GameObject* MakeKeyboardInput() {
    GameObject* mask = nullptr;
    GameObject* o = InputFace("KeyboardInput", mask);
    auto* input = o->AddComponent<KeyboardInput>();
    input->transition = engine::Selectable::Transition::None;
    // No captionImage is given, so KeyboardInput::RefreshShownValue takes its written branch and
    // shows the endless sign as text. The caption has to be set before the input wakes, as Awake
    // already draws the default.
    input->captionText = Label(mask, "Count", "", 26, kInk);
    constexpr int kColumns = 5;
    // Five columns and two rows for ten keys. The cells take 5 * 44 + 4 * 4 = 236 of the width,
    // which with the padding of 18 makes 254 of 258; in height 2 * 44 + 4 + 18 = 110 of 114. More
    // keys would need another row here.
    GameObject* keypad =
        PopupUnder(o, "Keypad", {18.0f + kColumns * kItemEdge, 18.0f + 2 * kItemEdge});
    auto* grid = keypad->AddComponent<engine::GridLayoutGroup>();
    grid->padding = {9, 9, 9, 9};
    grid->cellSize = {kItemEdge - 4.0f, kItemEdge - 4.0f};
    grid->spacing = {4.0f, 4.0f};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kColumns;
    for (const char* value : {"1", "2", "3", "4", "5", "6", "7", "8", "9", LOOP_ENDLESS}) {
        // The string is built so that the characters are compared; two plain pointers would be
        // compared by address.
        bool endless = std::string(value) == LOOP_ENDLESS;
        GameObject* key = Node(std::string("Key ") + value, keypad);
        engine::Image* face = Picture(key, {0.9f, 0.93f, 1.0f, 1.0f});
        Label(key, "Text", endless ? "\u221e" : value, 24, kInk);
        auto* toggle = key->AddComponent<engine::Toggle>();
        toggle->targetGraphic = face;
        // Sets the key to off without calling listeners. KeyboardItem takes a change in either
        // direction for a tap, so its starting state must not be announced as a change.
        toggle->SetIsOnWithoutNotify(false);
        key->AddComponent<KeyboardItem>()->value = value;
    }
    input->popupTemplate = keypad;
    keypad->SetActive(false);
    o->SetActive(true);
    return o;
}

// A numbered tab of the event panel.
GameObject* MakeEventTab() {
    GameObject* o = Node("EventItem");
    RectOf(o).SetSizeDelta(EditorWidths().tab);
    engine::Image* face = Picture(o, {1.0f, 0.97f, 0.9f, 1.0f});
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = face;
    auto* tab = o->AddComponent<EventPanelItem>();
    tab->button = button;
    // A new tab starts in the unselected look.
    tab->text =
        Label(o, "Number", "", EventPanelItem::unselectedSize, EventPanelItem::unselectedColor);
    o->SetActive(true);
    return o;
}

// ---- slots ----

// A slot: its background (which also catches the pointer over the column),
// the column of blocks and, but for a loop's column, the arrow towards a
// then-section after it.
GameObject* MakeSlot(const std::string& name, GameObject* parent, bool loopColumn) {
    GameObject* o = Node(name, parent);
    engine::Image* background = Picture(o, loopColumn ? kClear : kSlot);
    GameObject* content = Node("Content", o);
    auto* group = content->AddComponent<engine::VerticalLayoutGroup>();
    group->childAlignment = engine::TextAnchor::UpperCenter;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    BlockSlot* slot = nullptr;
    if (loopColumn) {
        // The content spans the loop's width and hangs from its top edge. The fitter sets its
        // height, so it grows downwards.
        Place(content, {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
        group->childAlignment = engine::TextAnchor::UpperLeft;
        slot = o->AddComponent<BlockSlot>();
    } else {
        // The width is what the padding leaves: 280 - 20 = 260 on a tablet, 330 - 20 = 310 on a
        // phone. The height of 0 is replaced by the fitter.
        RectOf(content).SetSizeDelta({EditorWidths().slot - 2 * kSlotPadding, 0});
        auto* layout = o->AddComponent<engine::VerticalLayoutGroup>();
        layout->padding = {kSlotPadding, kSlotPadding, kSlotPadding, kSlotPadding};
        layout->childAlignment = engine::TextAnchor::UpperCenter;
        // The component is chosen by the object's name. MakeThenSlot depends on the exact name
        // "ThenSlot": with another one its GetComponent<ThenSlot> would find nothing.
        slot = name == "ThenSlot" ? o->AddComponent<ThenSlot>() : o->AddComponent<BlockSlot>();
        slot->slotBackground = background;
        slot->defaultBackground = Plain("slot", glm::u8vec4(255));
        slot->backgroundWithThen = Plain("slot_then", glm::u8vec4(255, 247, 224, 255));
        slot->originalMinHeight = static_cast<int>(kSlotMinHeight);
        GameObject* arrow = Node("ThenArrow", o);
        // Otherwise the slot's layout group would line the arrow up as one more entry under the
        // blocks.
        arrow->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
        // 24 by 24, centred on the slot's bottom edge, so that half of it reaches out towards the
        // next section.
        Place(arrow, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {-12, -12}, {12, 12});
        slot->thenArrow = Picture(arrow, {0.95f, 0.6f, 0.2f, 1.0f}, false);
    }
    slot->content = &RectOf(content);
    slot->blockPrefab = BLOCK_TEMPLATE;
    slot->cBlockPrefab = CBLOCK_TEMPLATE;
    return o;
}

GameObject* MakeThenSlot() {
    Widths widths = EditorWidths();
    GameObject* o = MakeSlot("ThenSlot", nullptr, false);
    // MakeSlot gives the slot itself no size, so each caller of a standalone one sets it.
    RectOf(o).SetSizeDelta({widths.slot, kSlotMinHeight});
    auto* section = o->GetComponent<ThenSlot>();
    // The head: the target's picture (a button to pick again), or a placeholder.
    GameObject* head = Node("Head", o);
    // The content was added first by MakeSlot. Index 0 moves the head in front of it, and so above
    // the blocks in the slot's vertical layout.
    head->transform().SetSiblingIndex(0);
    RectOf(head).SetSizeDelta({widths.slot - 2 * kSlotPadding, kThenHead});
    GameObject* placeholder = Label(head, "Placeholder", "?", 32, kInk)->gameObject();
    GameObject* targetButton = Node("Target", head);
    // A square at the head's left end: 56 wide, and as tall as the head, which is 56 too.
    Place(targetButton, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {kThenHead, 0});
    engine::Image* icon = Picture(targetButton, glm::vec4(1.0f));
    auto* button = targetButton->AddComponent<engine::Button>();
    button->targetGraphic = icon;
    section->placeholder = placeholder;
    section->targetIcon = icon;
    section->targetButton = button;
    o->SetActive(true);
    // The style and height are set once the section is active and its components have woken.
    section->SetStyle(false, nullptr, true);
    section->ResetMinHeight();
    return o;
}

// ---- what a drag shows ----

GameObject* MakePositionLine() {
    GameObject* o = Node("PositionLine");
    auto* line = o->AddComponent<PositionLine>();
    line->image = Picture(o, glm::vec4(1.0f), false);
    line->normalSprite = Plain("line", {64, 140, 255, 255});
    line->upSprite = Plain("line_up", {40, 100, 220, 255});
    line->downSprite = Plain("line_down", {40, 100, 220, 255});
    // The line starts with the normal sprite, so it has a picture before any direction is known.
    line->image->sprite = line->normalSprite;
    o->SetActive(true);
    return o;
}

GameObject* MakeOriginMarker() {
    GameObject* o = Node("OriginPositionMarker");
    o->AddComponent<OriginPositionMarker>();
    o->SetActive(true);
    return o;
}

GameObject* MakeDeleteAnimation() {
    GameObject* o = Node("DeleteBlockAnimation");
    RectOf(o).SetSizeDelta({60, 60});
    Picture(o, {0.6f, 0.6f, 0.6f, 0.5f}, false);
    o->AddComponent<DeleteBlockAnimation>();
    o->SetActive(true);
    return o;
}

// ---- the editor ----

GameObject* BuildToolbox(GameObject* root, const Widths& widths) {
    // Named for its layout: the screen finds the phone's by its own name.
    GameObject* o = Node(ScreenTool::IsTablet() ? "Toolbox" : "ToolboxPhone", root);
    Place(o, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {widths.toolbox, 0});
    Picture(o, kToolbox);
    // The toolbox is its own scrolling window: the mask clips the column at its edges, and no
    // separate viewport is set.
    o->AddComponent<engine::RectMask2D>();
    GameObject* content = Column("ToolboxContent", o, 14.0f);
    // Hung from the top edge, so that the column's growing height extends downwards and can be
    // scrolled.
    Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    content->GetComponent<engine::VerticalLayoutGroup>()->padding = {0, 0, 16, 16};
    auto* scroll = o->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->content = &RectOf(content);
    auto* toolbox = o->AddComponent<Toolbox>();
    toolbox->blockPrefab = BLOCK_TEMPLATE;
    toolbox->cBlockPrefab = CBLOCK_TEMPLATE;
    toolbox->toolboxContent = &RectOf(content);
    return o;
}

GameObject* BuildWorkspace(GameObject* root, const Widths& widths) {
    // The workspace is stacked from the top in bands measured from this height. On a tablet the
    // tabs take 0 to 40, the chooser's band 40 to 96, and the viewport everything below; on a
    // phone the limits are 48 and 104. The band's height of 56 is used in three places that must
    // move together: the chooser, the trigger and the viewport.
    const float kTabsHeight = widths.tabsRow;
    GameObject* o = Node("Workspace", root);
    Place(o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {widths.toolbox, 0}, {0, 0});
    Picture(o, kPanel);
    // The event chooser heads the program.
    // The tabs of the actor's programs along the top.
    GameObject* tabs = Node("EventPanel", o);
    Place(tabs, {0, 1}, {1, 1}, {0.5f, 1}, {12, -kTabsHeight}, {-12, 0});
    auto* row = tabs->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 6.0f;
    row->childAlignment = engine::TextAnchor::MiddleLeft;
    // The current actor's picture heads the tabs.
    GameObject* icon = Node("ActorIcon", tabs);
    RectOf(icon).SetSizeDelta({26, 26});
    auto* actorIcon = icon->AddComponent<ActorIcon>();
    actorIcon->actorIcon = Picture(icon, glm::vec4(1.0f), false);
    auto* panel = tabs->AddComponent<EventPanel>();
    panel->tabTemplate = EVENT_TAB_TEMPLATE;
    // The wrapper is the row that already holds the actor's icon, so its children are not only
    // tabs and the first of them is the icon.
    panel->itemsWrapper = &RectOf(tabs);

    // On a tablet it runs from -96 to -46, which makes it 50 tall with a gap of 6 under the tabs.
    GameObject* chooser = Node("EventButton", o);
    // Its width follows whether an event is chosen; it grows to the right.
    Place(chooser, {0, 1}, {0, 1}, {0, 1}, {12, -kTabsHeight - kChooserHeight},
          {12.0f + EventButton::addWidth(), -kTabsHeight - 6});
    Picture(chooser, {0.99f, 0.8f, 0.3f, 1.0f});
    // The chosen event's picture fills the narrow chooser of a chosen event.
    GameObject* chosen = Node("CaptionImage", chooser);
    Place(chosen, {0, 0}, {1, 1}, {0.5f, 0.5f}, {4, 4}, {-4, -4});
    engine::Image* chosenPicture = Picture(chosen, glm::vec4(1.0f), false);
    chosenPicture->preserveAspect = true;
    // The words, from the chooser's left edge, where there is no picture.
    engine::Text* caption = Label(chooser, "Caption", "", 18, kInk);
    Place(caption->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {10, 0},
          {static_cast<float>(EventButton::addWidth()), 0});
    caption->alignment = engine::TextAnchor::MiddleLeft;
    auto* eventButton = chooser->AddComponent<EventButton>();
    eventButton->background = chooser->GetComponent<engine::Image>();
    eventButton->transition = engine::Selectable::Transition::None;
    // The component has to be on the chooser by now, because the template is built as a child of
    // its object. The grid has two labelled items to a row, each 170 wide.
    DropdownTemplate(*eventButton, 2, 170.0f, true);
    // Its grid hangs from its left edge, over the program rather than the toolbox.
    RectTransform& grid = RectOf(eventButton->popupTemplate.get());
    // Replaces the centred placing from PopupUnder; anchors and pivot change together, so the grid
    // extends to the right and down.
    grid.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    grid.SetPivot({0.0f, 1.0f});
    eventButton->caption = caption;
    eventButton->captionImage = chosenPicture;

    // The trigger that debug-runs the shown tab, at the chooser's right end.
    GameObject* trigger = Node("DebuggingTrigger", o);
    // Anchored at the right edge, its width comes from the two x offsets, -14 - width() and -14,
    // and its right margin is 14.
    Place(trigger, {1, 1}, {1, 1}, {1, 1},
          {-14.0f - DebuggingTrigger::width(), -kTabsHeight - kChooserHeight + 2},
          {-14, -kTabsHeight - 8});
    engine::Image* triggerFace = Picture(trigger, {0.35f, 0.75f, 0.45f, 1.0f});
    // It gives way while the chooser's grid is open.
    trigger->AddComponent<engine::CanvasGroup>();
    eventButton->animationTarget = trigger;
    trigger->AddComponent<DebuggingTrigger>()->targetGraphic = triggerFace;
    Label(trigger, "Label", "\u25b6", 24, glm::vec4(1.0f));

    GameObject* viewport = Node("Viewport", o);
    // The viewport starts below the tabs and the chooser, so only the program scrolls and they
    // stay in place.
    Place(viewport, {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, -kTabsHeight - kChooserHeight});
    Picture(viewport, kClear);
    viewport->AddComponent<engine::RectMask2D>();
    GameObject* content = Column("Content", viewport, 16.0f);
    Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* group = content->GetComponent<engine::VerticalLayoutGroup>();
    group->padding = {0, 0, 12, 24};
    // The column now decides its children's heights, which is why the add button below carries a
    // LayoutElement with a preferred height of 44.
    group->childControlHeight = true;

    GameObject* main = MakeSlot("DefaultSlot", content, false);
    RectOf(main).SetSizeDelta({widths.slot, kSlotMinHeight});
    auto* slot = main->GetComponent<BlockSlot>();
    GameObject* add = Node("AddThen", content);
    RectOf(add).SetSizeDelta({64, 44});
    add->AddComponent<engine::LayoutElement>()->preferredHeight = 44;
    auto* addImage = Picture(add, {0.3f, 0.7f, 0.4f, 1.0f});
    auto* addButton = add->AddComponent<engine::Button>();
    addButton->targetGraphic = addImage;
    Label(add, "Label", "+", 32, glm::vec4(1.0f));

    // The scroll area sits on the whole workspace, but content moves within the viewport's bounds.
    auto* scroll = o->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->content = &RectOf(content);
    scroll->viewport = &RectOf(viewport);
    auto* workspace = o->AddComponent<Workspace>();
    workspace->eventButton = eventButton;
    workspace->defaultSlot = slot;
    workspace->thenSlotPrefab = THEN_SLOT_TEMPLATE;
    workspace->addThen = addButton;
    workspace->content = &RectOf(content);
    workspace->viewport = &RectOf(viewport);
    workspace->scrollRect = scroll;
    // The panel was built before the workspace component existed, so the links between panel,
    // workspace and chooser are closed here, while all of them are still asleep.
    panel->targetWorkspace = workspace;
    eventButton->eventPanel = panel;
    workspace->debuggingTrigger = trigger;
    return o;
}

}  // namespace

// Each maker is registered under the name that the prefab fields in the functions above hold. A
// new template needs both: its name in the field that uses it and a line here.
void RegisterEditorTemplates() {
    using engine::Resources;
    Resources::RegisterTemplate(BLOCK_TEMPLATE, MakeBlock);
    Resources::RegisterTemplate(CBLOCK_TEMPLATE, MakeCBlock);
    Resources::RegisterTemplate(THEN_SLOT_TEMPLATE, MakeThenSlot);
    Resources::RegisterTemplate(DROPDOWN_INPUT_TEMPLATE, MakeDropdownInput);
    Resources::RegisterTemplate(INTERACTIVE_INPUT_TEMPLATE, MakeInteractiveInput);
    Resources::RegisterTemplate(KEYBOARD_INPUT_TEMPLATE, MakeKeyboardInput);
    Resources::RegisterTemplate(EVENT_TAB_TEMPLATE, MakeEventTab);
    Resources::RegisterTemplate(POSITION_LINE_TEMPLATE, MakePositionLine);
    Resources::RegisterTemplate(ORIGIN_MARKER_TEMPLATE, MakeOriginMarker);
    Resources::RegisterTemplate(DELETE_ANIMATION_TEMPLATE, MakeDeleteAnimation);
}

EditorParts BuildBlockEditor(engine::GameObject& canvas) {
    // The names must be known before the root wakes, since the components then hold them as their
    // prefabs.
    RegisterEditorTemplates();
    Widths widths = EditorWidths();
    GameObject* root = Node("Zodur");
    root->transform().SetParent(&canvas.transform(), false);
    // A strip along the canvas's right edge, as tall as the canvas; the negative offset reaches
    // left by the editor's width.
    Place(root, {1, 0}, {1, 1}, {1, 0.5f}, {-widths.editor, 0}, {0, 0});
    EditorParts parts;
    parts.root = root;
    parts.host = root->AddComponent<ZodurWrapper>();
    parts.host->brighterMaterial = std::make_shared<engine::Material>("UI/Brighter");
    parts.host->brighterMaterial->SetFloat("_Brightness", 1.0f);
    parts.configs = root->AddComponent<BlockConfigs>();
    parts.dragger = root->AddComponent<BlockDragger>();
    parts.dragger->positionLinePrefab = POSITION_LINE_TEMPLATE;
    parts.dragger->originPositionMarkerPrefab = ORIGIN_MARKER_TEMPLATE;
    parts.dragger->deleteBlockAnimationPrefab = DELETE_ANIMATION_TEMPLATE;
    // Children are drawn in the order they are added: the toolbox, the workspace, the indicator
    // and finally the mask over them all.
    parts.toolbox = BuildToolbox(root, widths)->GetComponent<Toolbox>();
    parts.workspace = BuildWorkspace(root, widths)->GetComponent<Workspace>();
    parts.dragger->workspace = parts.workspace;
    // The search has to include inactive objects, because the root is still switched off here.
    parts.eventPanel = parts.workspace->gameObject()->GetComponentInChildren<EventPanel>(true);
    parts.actorIcon = parts.workspace->gameObject()->GetComponentInChildren<ActorIcon>(true);
    parts.debuggingTrigger = parts.workspace->debuggingTrigger->GetComponent<DebuggingTrigger>();
    // The indicator runs down the left edge of the program column.
    GameObject* indicator = Node("DebuggingIndicator", root);
    Place(indicator, {0, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 0});
    RectOf(indicator).SetSizeDelta({22, 22});
    // The pivot is the indicator's right edge, which is put at the slot's left edge. On a tablet
    // that is 96 + 22 = 118, so it covers 96 to 118; on a phone 124 + 23 = 147, covering 125 to
    // 147.
    RectOf(indicator).SetAnchoredPosition(
        {widths.toolbox + (widths.editor - widths.toolbox - widths.slot) * 0.5f, 0});
    Picture(indicator, {0.98f, 0.45f, 0.2f, 1.0f}, false);
    auto* running = indicator->AddComponent<DebuggingIndicator>();
    running->zodur = parts.host;
    running->workspace = parts.workspace;
    parts.debugger = root->AddComponent<BlockDebugger>();
    parts.debugger->debuggingIndicator = running;
    parts.debugger->zodur = parts.host;
    parts.debugger->workspace = parts.workspace;
    parts.debugger->eventPanel = parts.eventPanel;
    parts.mask = Node("Mask", root);
    Place(parts.mask, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Picture(parts.mask, {0.2f, 0.25f, 0.35f, 0.25f});
    // Switched off by itself, so that it stays hidden when the root is activated.
    parts.mask->SetActive(false);
    // Everything above wakes here. References between the parts must be set before this line.
    root->SetActive(true);
    // The main slot gets its height and plain style after waking, as a then-section does in its
    // maker.
    parts.workspace->defaultSlot->ResetMinHeight();
    parts.workspace->defaultSlot->SetStyle(false, nullptr, true);
    return parts;
}

}  // namespace Zodur
