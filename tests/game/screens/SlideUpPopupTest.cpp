// A sheet that slides up: the game authors none yet, so the test brings its own
// template and names it in the catalogue as the shop.
#include "game/screens/ScreensFixture.h"

#include "engine/Resources.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "game/progress/SavesManager.h"
#include "game/screens/PopupSlideUpController.h"
#include "game/screens/ScreenManager.h"
#include "support/TempFolder.h"

#include <fstream>

namespace {

// Gives the game a private assets folder made of links to the packaged one, with its own screen
// catalogue and one extra template.
class SlideUpPopupTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        // Read before assets is replaced below, while the root is still the packaged folder.
        const std::filesystem::path packaged = Engine::Resources::Root();
        // These entries are linked whole. Templates and Settings are left out because files are
        // written into them: through a linked folder those writes would land in the packaged
        // assets.
        for (const auto& entry : std::filesystem::directory_iterator(packaged))
            if (entry.path().filename() != "Templates" && entry.path().filename() != "Settings")
                std::filesystem::create_directory_symlink(entry.path(), _assets.path() / entry.path().filename());
        // Real folders holding a link for each file, so the packaged templates and settings stay
        // readable while new files can be added beside them.
        for (const char* folder : {"Templates", "Settings"}) {
            std::filesystem::create_directories(_assets / folder);
            for (const auto& entry : std::filesystem::directory_iterator(packaged / folder))
                std::filesystem::create_symlink(entry.path(), _assets / folder / entry.path().filename());
        }
        // The link has to go first. Opening it for writing would follow it and overwrite the
        // packaged catalogue.
        std::filesystem::remove(_assets / "Settings/ScreensData.json");
        // The stream is a temporary, so the file is flushed and closed at the end of the
        // statement, before anything loads it.
        std::ofstream(_assets / "Settings/ScreensData.json") << R"({"popupShop": "TestSheet"})";
        // The sheet is anchored and pivoted at the bottom edge, so its authored y of 40 puts its
        // lower side 40 above the bottom of the screen. The tests take that 40 as the resting
        // place.
        std::ofstream(_assets / "Templates/TestSheet.json") << R"({
          "name": "TestSheet", "rect": {"stretch": true},
          "components": [{"type": "Canvas"}, {"type": "CanvasScaler"},
                         {"type": "PopupSlideUpController", "popupType": "Shop", "background": "Background", "content": "Sheet"}],
          "children": [
            {"name": "Background", "rect": {"stretch": true}, "components": [{"type": "Image", "color": "#00000080"}]},
            {"name": "Sheet", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 900], "position": [0, 40]},
             "components": [{"type": "Image", "color": "#ffffff"}]}
          ]})";
        // Has to be set before the base SetUp, which starts the game on this folder.
        assets = _assets.path();
        ScreensFixture::SetUp();
    }

private:
    TempFolder _assets;
};

TEST_F(SlideUpPopupTest, TheSheetRisesFromBelowTheScreenAndGoesBackDownWhenClosed)
{
    ASSERT_TRUE(ScreenManager::HasPopupTemplate(GamePopup::Shop));
    auto* sheet = dynamic_cast<PopupSlideUpController*>(ScreenManager::Instance()->ShowShop());
    ASSERT_NE(sheet, nullptr);
    Engine::SceneObject& popup = sheet->gameObject();
    const Engine::RectTransform& content = popup.Find("Sheet")->rectTransform();
    const Engine::Image& background = *popup.Find("Background")->GetComponent<Engine::Image>();
    // The popup is stretched over the canvas, so this is the full height the sheet may travel. It
    // serves below as the lower limit of the way down.
    const float height = popup.rectTransform().rect().height;
    ASSERT_GT(height, 0.0f);

    Frames(1); // the appearance starts on the first frame
    EXPECT_LT(content.anchoredPosition().y, 0.0f);
    EXPECT_LT(background.alpha(), 0.5f);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(content.anchoredPosition().y, 40.0f) << "back where it was authored";
    // The background fades to its authored alpha, 0x80 or 128 of 255, and not to fully opaque.
    EXPECT_NEAR(background.alpha(), 128.0f / 255.0f, 1e-3f);

    sheet->Close();
    // The manager lets go of the popup at once, while its object lives on to play the way down.
    // The checks 0.1 s later catch the sheet between its place and one screen height below.
    EXPECT_FALSE(ScreenManager::Instance()->hasPopupOnScreen());
    Seconds(0.1);
    EXPECT_LT(content.anchoredPosition().y, 40.0f);
    EXPECT_GT(content.anchoredPosition().y, -height);
    Seconds(0.3);
    EXPECT_TRUE(runtime().FindObjectsOfType<PopupController>().empty());
}

TEST_F(SlideUpPopupTest, WithLessMotionTheSheetFadesInAndOutWhereItStands)
{
    // Stored before the popup is shown, so that the appearance already follows it.
    SavesManager::settingsSaves()->reduceMotion = true;
    auto* sheet = dynamic_cast<PopupSlideUpController*>(ScreenManager::Instance()->ShowShop());
    ASSERT_NE(sheet, nullptr);
    Engine::SceneObject& popup = sheet->gameObject();
    Engine::SceneObject& content = *popup.Find("Sheet");
    Frames(1);
    // The template gives the sheet only an image, so the fade group found here was added by the
    // popup. Fading the group leaves the position free to be checked at 40 throughout.
    const Engine::FadeGroup* fade = content.GetComponent<Engine::FadeGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_LT(fade->alpha(), 0.5f);
    EXPECT_FLOAT_EQ(content.rectTransform().anchoredPosition().y, 40.0f);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);

    sheet->Close();
    // Caught partway through the fade out: less than opaque, but still in place. After 0.3 s more
    // the popup object must be gone.
    Seconds(0.15);
    EXPECT_LT(fade->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(content.rectTransform().anchoredPosition().y, 40.0f);
    Seconds(0.3);
    EXPECT_TRUE(runtime().FindObjectsOfType<PopupController>().empty());
}

} // namespace
