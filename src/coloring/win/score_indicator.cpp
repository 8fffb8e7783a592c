/*
 * Redraws a level caption and a fill bar from the current score whenever the score or the language
 * changes.
 */
#include "coloring/win/score_indicator.h"

#include <engine/core/transform.h>
#include <engine/text/format.h>
#include <engine/ui/image.h>
#include <engine/ui/text.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/look/strings.h"
#include "app/profile.h"

namespace {
std::string LevelText(const std::string& key, float levelValue) {
    return engine::Format(Tr(key), levelValue);
}
}  // namespace

void ScoreIndicator::Start() {
    Profile::OnScoreChange.Add(this, &ScoreIndicator::Refresh);
    Localizing::OnLanguageChange().Add(this, &ScoreIndicator::Refresh);
    // The handlers only cover later changes; this call paints the first state.
    Refresh();
}

void ScoreIndicator::OnDestroy() {
    // Mirrors Start, or the events would keep calling a destroyed component.
    Profile::OnScoreChange.Remove(this, &ScoreIndicator::Refresh);
    Localizing::OnLanguageChange().Remove(this, &ScoreIndicator::Refresh);
}

void ScoreIndicator::Refresh() {
    const float score = Profile::score();
    // A score of 7.25 gives caption 7 and a quarter-full bar.
    const float whole = std::floor(score);
    if (title) title->SetText(LevelText(kCaptionKey, whole));
    if (progress) progress->SetFillAmount(score - whole);
}
