#include "platform/ui/NoticeBoard.h"

#include "UiTestKit.h"
#include "app/GameTypes.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fg::test {
namespace {

// A notice (saved progress restored, say) waits for the next scene, shows over it for a while
// without taking its touches, and goes.
class NoticeBoardTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        registerAllTypes(TypeRegistry::global());
        board = engine.service<NoticeBoard>();
        ASSERT_NE(board, nullptr);
        TempFolder::writeFile(scene, R"({"name": "Menu", "objects": [{"name": "Canvas",
            "components": [{"type": "Canvas"}],
            "children": [{"name": "Play", "components": [{"type": "Button"}]}]}]})");
    }

    const Text* shownText()
    {
        const SceneObject* text
            = engine.world().find(std::string("/") + NoticeBoard::kObjectName + "/Band/Text");
        return text ? text->getComponent<Text>() : nullptr;
    }

    NoticeBoard* board = nullptr;
    TempFolder folder;
    std::filesystem::path scene = folder / "menu.json";
};

TEST_F(NoticeBoardTest, ShowsOnTheNextSceneOverItsWidgetsAndThenGoes)
{
    board->post("Your saved progress was damaged and has been restored.");
    board->post("Second line.");
    EXPECT_EQ(shownText(), nullptr) << "nothing shows before a scene starts";

    ASSERT_FALSE(engine.scenes().loadFileNow(scene).has_value());
    const Text* text = shownText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Your saved progress was damaged and has been restored.\nSecond line.");
    EXPECT_EQ(board->showing(), text->text);
    EXPECT_TRUE(board->pending().empty());
    // The band lies over the whole top of the screen, yet a tap there still reaches the scene.
    engine.runFrame(1.0f / 60.0f);
    EXPECT_EQ(ui->hitTest({ 640.0f, 10.0f }), engine.world().find("/Canvas/Play")->getComponent<Button>());

    for (int i = 0; i < static_cast<int>(NoticeBoard::kShowSeconds * 60.0f) + 2; ++i) {
        engine.runFrame(1.0f / 60.0f);
    }
    EXPECT_EQ(shownText(), nullptr);
    EXPECT_EQ(board->showing(), "");

    ASSERT_FALSE(engine.scenes().loadFileNow(scene).has_value());
    EXPECT_EQ(shownText(), nullptr) << "a notice is shown once";
}

} // namespace
} // namespace fg::test
