// Alerts made by the controller over a canvas, pressed through the event system.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/files/paths.h"
#include "engine/render/screen.h"
#include "framework/audio/audio_config.h"
#include "framework/core/global_config.h"
#include "framework/ui/k_alert_controller.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/fixtures/temp_dir.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Sets up what an alert needs before each test: a temporary data directory, an audio config, the
// registered alert templates and a canvas. The tests build a config, have the controller make the
// alert on that canvas, and tap it through the harness h as a user would. Settle must run before a
// tap on an alert's button, because the body starts at scale zero. Closing is observed through a
// Ref taken before the tap, since the raw alert pointer must not be used once its object is
// destroyed.
class AlertTest : public engine::test::UITest {
  protected:
    AlertTest() {
        engine::Paths::SetDataDir(dir.path());
        GlobalConfig::audioConfig() = std::make_shared<AudioConfig>(std::string());
        RegisterAlertTemplates();
        canvas = MakeCanvas("Canvas");
    }
    // The data directory is static state that outlives the test. This body runs before the member
    // dir is destroyed, so the path is cleared while the directory still exists.
    ~AlertTest() override { engine::Paths::SetDataDir({}); }

    KAlertController* controller() { return KAlertController::GetInstance(); }
    // Lets the pop-in finish, so the buttons have their size.
    void Settle() { h.Frames(60); }
    // A null component counts as not shown, so a false result covers both an absent and an
    // inactive one.
    bool Shown(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Gone(const engine::Ref<engine::GameObject>& o) { return !o; }

    fixtures::TempDir dir;
    engine::Canvas* canvas;
};

struct ButtonLayout {
    const char* name;
    std::string confirm, cancel;
    bool confirmShown, cancelShown;
    // Two shown buttons sit at -140 and 140, while a single one moves to the centre at 0. The
    // value for a hidden button is never read.
    float confirmX, cancelX;  // anchored x of the shown buttons
};

TEST_F(AlertTest, ButtonsShowAndCentreByTheirTexts) {
    const std::vector<ButtonLayout> layouts = {
        {"both", "OK", "No", true, true, -140.0f, 140.0f},
        {"confirm only", "OK", "", true, false, 0.0f, 0.0f},
        {"cancel only", "", "No", false, true, 0.0f, 0.0f},
        {"neither", "", "", false, false, 0.0f, 0.0f},
    };
    for (const auto& c : layouts) {
        SCOPED_TRACE(c.name);
        KButtonAlertConfig config;
        config.titleText = "Title";
        config.contentText = "Message";
        config.confirmText = c.confirm;
        config.cancelText = c.cancel;
        KButtonAlert* alert = controller()->CreateButtonAlert(config, *canvas);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->transform().parent(), &canvas->transform());
        EXPECT_EQ(alert->titleText->text, "Title");
        EXPECT_EQ(alert->contentText->text, "Message");
        // No closeAction is set in this config, and that alone keeps the close button hidden.
        EXPECT_FALSE(Shown(alert->closeButton.get()));
        EXPECT_EQ(Shown(alert->confirmButton.get()), c.confirmShown);
        EXPECT_EQ(Shown(alert->cancelButton.get()), c.cancelShown);
        if (c.confirmShown) {
            EXPECT_EQ(alert->confirmText->text, c.confirm);
            EXPECT_EQ(engine::RectTransform::Of(*alert->confirmButton->gameObject())
                          ->anchoredPosition()
                          .x,
                      c.confirmX);
        }
        if (c.cancelShown)
            EXPECT_EQ(
                engine::RectTransform::Of(*alert->cancelButton->gameObject())->anchoredPosition().x,
                c.cancelX);
        // Removes the alert at once, so the next layout starts on a canvas without it.
        engine::DestroyImmediate(alert->gameObject());
    }
}

TEST_F(AlertTest, ConfirmRunsItsActionAndClosesUnlessToldToStay) {
    std::vector<std::string> runs;
    KButtonAlertConfig config;
    config.confirmText = "OK";
    config.cancelText = "No";
    config.confirmAction = [&] { runs.push_back("confirm"); };
    config.cancelAction = [&] { runs.push_back("cancel"); };
    // Applies to the confirm button only; cancel still closes the alert below.
    config.isConfirmDestroyable = false;
    KButtonAlert* alert = controller()->CreateButtonAlert(config, *canvas);
    engine::Ref<engine::GameObject> object(alert->gameObject());
    Settle();

    h.Tap(*alert->confirmButton->gameObject());
    // The second tap proves that the first left the alert open and its button still working.
    h.Tap(*alert->confirmButton->gameObject());
    EXPECT_THAT(runs, ElementsAre("confirm", "confirm"));
    EXPECT_FALSE(Gone(object));

    h.Tap(*alert->cancelButton->gameObject());
    EXPECT_THAT(runs, ElementsAre("confirm", "confirm", "cancel"));
    EXPECT_TRUE(Gone(object));
}

// The close button appears when a closeAction is set, and the mask closes the alert when
// isOutsideCloseable is set. The four rows cover each combination of the two.
TEST_F(AlertTest, TheCloseButtonAndTheMask) {
    struct Case {
        const char* name;
        bool closeAction, outside;
        bool closeShown, maskCloses;
    };
    for (Case c :
         {Case{"close action", true, false, true, false},
          Case{"outside only", false, true, false, true}, Case{"both", true, true, true, true},
          Case{"neither", false, false, false, false}}) {
        SCOPED_TRACE(c.name);
        // The action captures this counter by reference, so the alert has to be gone before the
        // iteration ends.
        int closes = 0;
        KButtonAlertConfig config;
        if (c.closeAction) config.closeAction = [&] { ++closes; };
        config.isOutsideCloseable = c.outside;
        KButtonAlert* alert = controller()->CreateButtonAlert(config, *canvas);
        engine::Ref<engine::GameObject> object(alert->gameObject());
        Settle();
        EXPECT_EQ(Shown(alert->closeButton.get()), c.closeShown);

        h.Tap({20, 20});  // on the mask, outside the body
        EXPECT_EQ(Gone(object), c.maskCloses);
        // Closing by the mask also runs the closeAction if there is one: "both" counts 1 here,
        // while "outside only" closes with a count of 0.
        EXPECT_EQ(closes, c.maskCloses && c.closeAction ? 1 : 0);
        // Only the "close action" row gets here: "both" was closed by the mask, and "neither" has
        // no close button.
        if (!Gone(object) && c.closeShown) {
            h.Tap(*alert->closeButton->gameObject());
            EXPECT_TRUE(Gone(object));
            EXPECT_EQ(closes, 1);
        }
        // The "neither" row leaves its alert open, so it is removed here.
        if (object) engine::DestroyImmediate(object.get());
    }
}

struct ScreenShape {
    const char* name;
    int width, height;
    float multiplier;
};

class PopInTest : public AlertTest, public ::testing::WithParamInterface<ScreenShape> {};

// The body's scale frame by frame: from 0 up past its size and back.
TEST_P(PopInTest, TheBodyOvershootsAndSettlesAtTheMultiplier) {
    const ScreenShape& shape = GetParam();
    // The resolution is set before the alert is made, so the pop-in runs towards this screen's
    // multiplier.
    engine::Screen::SetResolution(shape.width, shape.height);
    EXPECT_FLOAT_EQ(controller()->sizeMultiplier, shape.multiplier);
    KImageAlertConfig config;
    KImageAlert* alert = controller()->CreateImageAlert(config, *canvas);
    engine::RectTransform* body = alert->alertWrapper.get();
    EXPECT_EQ(body->localScale(), glm::vec3(0.0f));

    std::vector<float> scales;
    // scales[i] holds the scale after i + 1 frames, so index 7 is the eighth frame. Seventy frames
    // are enough for the whole pop-in.
    for (int i = 0; i < 70; ++i) {
        h.Frame();
        scales.push_back(body->localScale().x);
    }
    const float m = shape.multiplier;
    const auto peak = std::max_element(scales.begin(), scales.end());
    EXPECT_NEAR(scales[7], 0.15f * m, 0.01f);  // the first step ends after 8 frames
    EXPECT_NEAR(*peak, 1.27f * m, 0.02f);
    // The search starts at the peak, because the smallest value overall lies near 0 at the start.
    // For the phone the body peaks near 1.27 * 1.23 = 1.56, dips to about 0.9 * 1.23 = 1.11 and
    // ends at 1.23.
    EXPECT_NEAR(*std::min_element(peak, scales.end()), 0.9f * m, 0.02f);
    EXPECT_FLOAT_EQ(scales.back(), m);
    EXPECT_FLOAT_EQ(body->localScale().y, m);
}

INSTANTIATE_TEST_SUITE_P(Screens, PopInTest,
                         ::testing::Values(ScreenShape{"tablet", 1024, 768, 1.0f},
                                           ScreenShape{"phone", 1920, 1080, 1.23f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AlertTest, ClosingDuringThePopInEndsIt) {
    KButtonAlertConfig config;
    config.isOutsideCloseable = true;
    KButtonAlert* alert = controller()->CreateButtonAlert(config, *canvas);
    engine::Ref<engine::GameObject> object(alert->gameObject());
    // Twelve frames are past the first step of 8 but well before the body settles, so the tap
    // lands in the middle of the pop-in.
    h.Frames(12);
    h.Tap({20, 20});
    EXPECT_TRUE(Gone(object));
    h.Frames(60);  // the remaining steps find the alert gone
    EXPECT_TRUE(h.log().empty());
}

// The class of the alert and the class of the config are chosen separately: an image config fills
// the image, a spine config the skeleton, and a config of another class leaves the template's
// content as it is.
TEST_F(AlertTest, ImageAndSkeletalConfigsAndAnyOtherClass) {
    KImageAlertConfig picture;
    picture.titleText = "Picture";
    picture.path = KAlertController::IMAGE_DOWNLOAD_FAIL;
    KImageAlert* a = controller()->CreateImageAlert(picture, *canvas);
    EXPECT_EQ(a->titleText->text, "Picture");
    EXPECT_NE(a->image->sprite, nullptr);
    EXPECT_FALSE(Shown(a->spine.get()));

    KSpineAlertConfig spine;
    spine.path = KAlertController::SPINE_DOWNLOADING;
    KProgressAlert* p = controller()->CreateProgressAlert(spine, *canvas);
    EXPECT_FALSE(Shown(p->image.get()));
    EXPECT_TRUE(Shown(p->spine.get()));
    EXPECT_EQ(p->spine->GetCurrentAnimation(0), "loading");

    KButtonAlertConfig other;
    other.titleText = "Ignored";
    KImageAlert* o = controller()->CreateImageAlert(other, *canvas);
    EXPECT_NE(o->titleText->text, "Ignored");
    EXPECT_FALSE(Shown(o->closeButton.get()));
    EXPECT_EQ(o->alertWrapper->localScale(), glm::vec3(0.0f));  // the pop-in still runs
    h.Frames(70);
    EXPECT_FLOAT_EQ(o->alertWrapper->localScale().x, controller()->sizeMultiplier);

    KImageAlertConfig missing;
    // A path without a picture still yields an alert, only with a null sprite.
    missing.path = "Sprites/Alert/no_such_picture";
    EXPECT_EQ(controller()->CreateImageAlert(missing, *canvas)->image->sprite, nullptr);
}

TEST_F(AlertTest, ProgressMovesTheMaskInAndTheBarBack) {
    KImageAlertConfig config;
    KProgressAlert* alert = controller()->CreateProgressAlert(config, *canvas);
    const float w = alert->progressWidth;
    // With a width of 0 every expected position below would be 0 and the checks would prove
    // nothing.
    ASSERT_GT(w, 0.0f);
    // Progress is not clamped. At 0.5 the mask is at -0.5w and the bar at 0.5w; at 1.5 they have
    // passed each other, to 0.5w and -0.5w.
    for (float p : {0.0f, 0.5f, 1.0f, 1.5f}) {
        SCOPED_TRACE(p);
        alert->SetProgress(p);
        EXPECT_FLOAT_EQ(alert->progressMask->anchoredPosition().x, -(1 - p) * w);
        EXPECT_FLOAT_EQ(alert->progressBar->anchoredPosition().x, (1 - p) * w);
    }
}

// This dialog is assembled by hand instead of by the controller, so its texts and buttons must be
// assigned before Setup, which fills the texts and connects the actions.
TEST_F(AlertTest, ADialogConfirmsWithoutClosingAndClosesWithItsAction) {
    auto* root = MakeRect(*canvas->gameObject(), "Dialog", {0, 0}, {600, 400});
    KDialog* dialog = root->AddComponent<KDialog>();
    dialog->titleText = MakeRect(*root, "Title", {0, 150}, {500, 50})->AddComponent<engine::Text>();
    dialog->contentText =
        MakeRect(*root, "Content", {0, 0}, {500, 200})->AddComponent<engine::Text>();
    auto* confirm = MakeImage(*root, "Confirm", {-100, -150}, {150, 60});
    auto* close = MakeImage(*root, "Close", {100, -150}, {150, 60});
    dialog->confirmButton = confirm->AddComponent<UIButton>();
    dialog->closeButton = close->AddComponent<UIButton>();
    std::vector<std::string> runs;
    dialog->Setup(
        {"Title", "Content", [&] { runs.push_back("confirm"); }, [&] { runs.push_back("close"); }});
    EXPECT_EQ(dialog->titleText->text, "Title");
    EXPECT_EQ(dialog->contentText->text, "Content");
    engine::Ref<engine::GameObject> object(root);

    h.Tap(*confirm);
    EXPECT_FALSE(Gone(object));
    // Closing destroys the root object that carries the KDialog, not just the component.
    h.Tap(*close);
    EXPECT_THAT(runs, ElementsAre("confirm", "close"));
    EXPECT_TRUE(Gone(object));
}

}  // namespace
