#pragma once

#include <cstdint>
#include <string>

#include "battle/view/hud.h"
#include "battle/view/hud_text.h"

// The pieces of the HUD, each drawn whole by one function; hud.cpp calls them in the HUD's order.
namespace brimvale::hud {

// One frame of HUD drawing: the context and its text painter.
struct HudFrame {
    const HudContext& context;
    HudText text;
    bool running;

    engine::Graphics& graphics() const { return context.graphics; }
    const Battle& battle() const { return context.battle; }
    std::string tr(const std::string& key) const;
    std::string tr(const std::string& key, const std::string& argument, std::int64_t value) const;
    std::string tr(const std::string& key, const std::string& argument, const std::string& value) const;
    std::string tr(const std::string& key, engine::TextArguments arguments) const;
};

void drawRankBadge(engine::Graphics& graphics, const engine::Texture* portrait, std::int32_t rank);
void drawDesktopPanels(HudFrame& frame);
void drawMinimap(HudFrame& frame);
void drawTouchPanels(HudFrame& frame);
void drawDashPanel(HudFrame& frame);
void drawLevelNotice(HudFrame& frame);
void drawBossBar(HudFrame& frame);
void drawWaveBanner(HudFrame& frame);
void drawArrivalBanner(HudFrame& frame);

}  // namespace brimvale::hud
