/*
 * Passes label calls to the sink currently installed and drops them when there is none; nested
 * scopes each put back the sink they found.
 */
#include "engine/render/OverlayLabel.h"

namespace engine {

namespace {
OverlayLabel::Sink* g_sink = nullptr;
}

void OverlayLabel::Draw(const Rect& rect, std::string_view text, float fontSize, Color color) {
    if (g_sink) g_sink->DrawLabel(rect, text, fontSize, color);
}

OverlayLabel::SinkScope::SinkScope(Sink* sink) : previous_(g_sink) { g_sink = sink; }
OverlayLabel::SinkScope::~SinkScope() { g_sink = previous_; }

}  // namespace engine
