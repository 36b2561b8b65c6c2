#include "platform/window/UiRenderer.h"
#include "PictureChecks.h"
#include "platform/core/Engine.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/GlTexture.h"
#include "platform/gl/ProceduralTextures.h"
#include "platform/window/Screenshot.h"
#include "platform/window/WindowRunner.h"

#include <gtest/gtest.h>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <sstream>

// These tests open a real window: run them under `xvfb-run -a -s "-screen 0 1280x720x24"`.
// Without a display they skip.

namespace fg {
namespace {

ImTextureID textureId(GLuint id)
{
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(id));
}

class UiRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string error = test::openWindow(runner, -1, test::kDesktop);
        if (error.rfind("no display", 0) == 0) {
            GTEST_SKIP() << error;
        }
        ASSERT_TRUE(error.empty()) << error;
        size = runner.window()->drawableSize();
        picture.upload(ProceduralTextures::checker());
    }

    // A HUD in small: translucent panels (a rounded one under text), round buttons with rims,
    // shadowed text in the UI's large face, a picture with a marker over it, a veil over text,
    // shapes cut by a clip, concave shapes and a shape with no alpha at all, painted with ImGui
    // over stripes of colour.
    TextureImage paint(const std::function<void(const ImDrawData&)>& render)
    {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImDrawList& draw = *ImGui::GetBackgroundDrawList();
        ImFont* font = io.Fonts->Fonts.back();
        draw.AddRectFilled(ImVec2(20, 90), ImVec2(270, 156), IM_COL32(13, 18, 26, 140), 12.0f);
        draw.AddText(font, 30.0f, ImVec2(42, 112), IM_COL32(0, 0, 0, 110), "GOAL 3416 m");
        draw.AddText(font, 30.0f, ImVec2(40, 110), IM_COL32(255, 255, 255, 255), "GOAL 3416 m");
        for (int i = 0; i < 3; ++i) {
            const ImVec2 centre(
                170.0f + 100.0f * static_cast<float>(i), 470.0f + 37.5f * static_cast<float>(i));
            draw.AddCircleFilled(centre, 48.0f, IM_COL32(30, 40, 30, 150), 48);
            draw.AddCircle(centre, 45.0f, IM_COL32(255, 214, 64, 200), 48, 3.0f);
        }
        draw.AddCircleFilled(ImVec2(490, 625), 75.0f, IM_COL32(20, 26, 20, 210), 48);
        draw.AddText(font, 44.0f, ImVec2(460, 640), IM_COL32(255, 255, 255, 255), "96");
        draw.AddImage(textureId(picture.id()), ImVec2(24, 168), ImVec2(174, 318), ImVec2(0, 0), ImVec2(1, 1),
            IM_COL32(255, 255, 255, 235));
        // A marker over the picture and a veil over text: each must stay on top of what it covers.
        draw.AddCircleFilled(ImVec2(60, 300), 14.0f, IM_COL32(80, 230, 255, 220), 20);
        draw.AddRectFilled(ImVec2(30, 100), ImVec2(150, 150), IM_COL32(0, 0, 0, 70), 6.0f);
        // ImGui fills any path as a fan: a concave one must keep that fan's pixels.
        for (const ImVec2 p : { ImVec2(700, 300), ImVec2(760, 330), ImVec2(820, 300), ImVec2(820, 380),
                 ImVec2(760, 350), ImVec2(700, 380) }) {
            draw.PathLineTo(p);
        }
        draw.PathFillConvex(IM_COL32(255, 90, 60, 200));
        // ... and so must a star drawn in one line, which turns one way throughout.
        for (int k = 0; k < 7; ++k) {
            const float a = 6.2831853f * static_cast<float>(2 * k) / 7.0f;
            draw.PathLineTo(ImVec2(960.0f + 70.0f * std::sin(a), 300.0f - 70.0f * std::cos(a)));
        }
        draw.PathFillConvex(IM_COL32(255, 214, 64, 180));
        draw.PushClipRect(ImVec2(24, 168), ImVec2(174, 318), true);
        draw.AddCircleFilled(ImVec2(170, 200), 20.0f, IM_COL32(255, 90, 60, 255), 24);
        draw.AddQuadFilled(
            ImVec2(99, 220), ImVec2(112, 250), ImVec2(99, 242), ImVec2(86, 250), IM_COL32(255, 214, 64, 255));
        draw.PopClipRect();
        draw.AddRectFilled(ImVec2(600, 590), ImVec2(780, 700), IM_COL32(40, 60, 40, 0), 20.0f);
        draw.AddRectFilled(ImVec2(1168, 196), ImVec2(1252, 524), IM_COL32(13, 18, 26, 140), 16.0f);
        draw.AddRectFilled(ImVec2(1178, 336), ImVec2(1242, 388), IM_COL32(230, 232, 238, 255), 10.0f);
        ImGui::Render();

        // Stripes under the UI, so that a wrong blend shows whatever is behind.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.35f, 0.55f, 0.85f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        for (int x = 0; x < size.x; x += 160) {
            glScissor(x, 0, 80, size.y);
            glClearColor(0.3f + 0.0005f * static_cast<float>(x), 0.6f, 0.2f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        render(*ImGui::GetDrawData());
        return Screenshot::capture(size);
    }

    TextureImage paintOurs()
    {
        return paint([this](const ImDrawData& data) { runner.uiRenderer().render(data); });
    }

    Engine engine;
    std::ostringstream out;
    std::ostringstream err;
    WindowRunner runner { engine, out, err };
    glm::ivec2 size { 0, 0 };
    GlTexture picture;
};

// The largest difference of a colour channel between two pictures of one size, and how many
// pixels of `picture` differ from `other` at all.
std::pair<int, int> compare(const TextureImage& picture, const TextureImage& other)
{
    int most = 0;
    int pixels = 0;
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        int here = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            here = std::max(here, std::abs(int(picture.pixels[i + c]) - int(other.pixels[i + c])));
        }
        most = std::max(most, here);
        pixels += here > 0 ? 1 : 0;
    }
    return { most, pixels };
}

// The pixels of `picture` in a box (top row 0) that are near white.
int whitePixels(const TextureImage& picture, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            n += picture.at(x, y, 0) > 240 && picture.at(x, y, 1) > 240 && picture.at(x, y, 2) > 240 ? 1 : 0;
        }
    }
    return n;
}

TEST_F(UiRendererTest, DrawsTheSamePictureAsImGuisOwnBackend)
{
    UiRenderer& ui = runner.uiRenderer();
    ui.newFrame();
    const TextureImage ours = paintOurs();
    const ImTextureID ourFont = ImGui::GetIO().Fonts->TexID;

    // ImGui's backend with its own RGBA font texture.
    ASSERT_TRUE(ImGui_ImplOpenGL3_Init("#version 330 core"));
    ASSERT_TRUE(ImGui_ImplOpenGL3_CreateDeviceObjects());
    const TextureImage theirs = paint(
        [](const ImDrawData& data) { ImGui_ImplOpenGL3_RenderDrawData(const_cast<ImDrawData*>(&data)); });
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::GetIO().Fonts->SetTexID(ourFont);

    const auto [most, differing] = compare(ours, theirs);
    EXPECT_LE(most, 1) << differing << " pixels differ";
    // The fixture's panels, text and picture are on screen.
    const TextureImage background = paint([](const ImDrawData&) {});
    EXPECT_GT(compare(ours, background).second, 80000);
    // Flat shapes and text take separate programs but few draws.
    EXPECT_LE(ui.drawCalls(), 8);
}

// The font texture can be made again (a new context, a driver reset): the atlas makes its
// pixels again and text draws as before.
TEST_F(UiRendererTest, TextDrawsTheSameAfterTheFontTextureIsMadeAgain)
{
    UiRenderer& ui = runner.uiRenderer();
    ui.newFrame();
    EXPECT_EQ(ImGui::GetIO().Fonts->TexPixelsAlpha8, nullptr) << "the atlas let go of its pixels";
    const TextureImage before = paintOurs();
    EXPECT_GT(whitePixels(before, 40, 110, 270, 150), 500) << "the text's ink";
    ui.releaseFontTexture();
    EXPECT_EQ(ImGui::GetIO().Fonts->TexID, nullptr);
    ui.newFrame();
    ASSERT_NE(ui.fontTexture(), 0u);
    EXPECT_EQ(ImGui::GetIO().Fonts->TexID, textureId(ui.fontTexture()));
    const TextureImage after = paintOurs();
    EXPECT_EQ(compare(before, after).first, 0);
}

} // namespace
} // namespace fg
