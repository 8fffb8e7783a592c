/*
 * Drives the cards that announce the next episode or an update in the level list. A language
 * change reloads the text formats and then redraws both title and countdown, while the per-frame
 * hook and a regained focus redraw the countdown alone. The remaining time is worked out afresh
 * from the episode's date on each redraw, so no running counter can drift during a pause. The
 * closing card builds on the same lifecycle and adds a second subscription, for the color scheme.
 */
#include "levels/announce_episode_item.h"

#include <cmath>

#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "services/news/announcement_manager.h"
#include "engine/text/format.h"
#include "engine/text/unicode.h"
#include "engine/ui/text.h"
#include "levels/episode_info.h"
#include "levels/info.h"
#include "levels/lobby_texts.h"

void AnnounceEpisodeItem::RemapRefs(const engine::RefRemap& remap) {
    title.Remap(remap);
    dateLabel.Remap(remap);
}

void AnnounceEpisodeItem::Start() {
    Localizing::OnLanguageChange().Add(this, &AnnounceEpisodeItem::OnLanguageChanged);
    subscribed_ = true;
    // The subscription only reports later changes, so the first fill is made by hand; without it
    // the formats would stay empty until the language changed.
    OnLanguageChanged();
    time_ = engine::Time().realtimeSinceStartup();
}

void AnnounceEpisodeItem::OnDestroy() {
    // The listener is bound to this object and must not outlive it. The flag skips the removal
    // when Start never ran.
    if (subscribed_) Localizing::OnLanguageChange().Remove(this, &AnnounceEpisodeItem::OnLanguageChanged);
    subscribed_ = false;
    episodeInfo.reset();
}

void AnnounceEpisodeItem::OnLanguageChanged() {
    format_ = LobbyTexts::Get("LevelList_TimerFormat");
    days_ = LobbyTexts::Get("LevelList_TimerDays");
    hours_ = LobbyTexts::Get("LevelList_TimerHours");
    minutes_ = LobbyTexts::Get("LevelList_TimerMinutes");
    seconds_ = LobbyTexts::Get("LevelList_TimerSeconds");
    const std::string language = LobbyTexts::Language();
    // Chinese is "zh"; "zn" is accepted as well, as older settings wrote it.
    isAsianLang_ = language == "ko" || language == "ja" || language == "zh" || language == "zn";
    UpdateTitle();
    Refresh();
}

void AnnounceEpisodeItem::UpdateTitle() {
    if (!title) return;
    // Assigning episodeInfo does not redraw the title, so whoever swaps the episode later has to
    // call UpdateTitle. The countdown catches up by itself at the next refresh.
    title->SetText(episodeInfo ? engine::ToUpper(episodeInfo->title.ToString()) : LobbyTexts::Get("LevelList_ComingSoonTitle"));
}

void AnnounceEpisodeItem::LateUpdate() {
    const double now = engine::Time().realtimeSinceStartup();
    if (now - time_ < 1.0) return;
    // The next second counts from this frame, not from the moment it was due: with time_ at 9.0
    // and a frame at 10.4, the next refresh comes no earlier than 11.4.
    time_ = now;
    Refresh();
}

void AnnounceEpisodeItem::OnFocus(bool focused) {
    if (focused) Refresh();
}

// For 93784 seconds the values are 1, 2, 3 and 4, and the loop stops after the days and hours. For
// 86405 they are 1, 0, 0 and 5, so the days are followed directly by the seconds. Below one second
// the result is empty.
std::string AnnounceEpisodeItem::CountdownText(double seconds, const std::string& days, const std::string& hours,
                                               const std::string& minutes, const std::string& secondsFormat,
                                               bool asian) {
    const auto total = static_cast<long long>(std::floor(seconds));
    const long long values[] = {total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
    const std::string* formats[] = {&days, &hours, &minutes, &secondsFormat};
    std::string text;
    int written = 0;
    for (int i = 0; i < 4 && written < 2; ++i) {
        if (values[i] <= 0) continue;
        if (written > 0 && !asian) text += " ";
        text += engine::Format(*formats[i], values[i]);
        ++written;
    }
    return text;
}

void AnnounceEpisodeItem::Refresh() {
    if (!dateLabel) return;
    if (!episodeInfo) {
        dateLabel->SetText({});
        return;
    }
    const double remaining = episodeInfo->date.SecondsSince(Info::Now());
    // Under a second every unit would be zero and format_ would wrap an empty text, so the label
    // is cleared. Release dates already past end here too.
    if (remaining < 1.0) {
        dateLabel->SetText({});
        return;
    }
    dateLabel->SetText(
        engine::Format(format_, CountdownText(remaining, days_, hours_, minutes_, seconds_, isAsianLang_)));
}

void AnnounceUpdateItem::Start() {
    if (updateButton) updateButton->OnClick.Add(this, &AnnounceUpdateItem::OnUpdateClick);
}

void AnnounceUpdateItem::RemapRefs(const engine::RefRemap& remap) { updateButton.Remap(remap); }

void AnnounceUpdateItem::OnUpdateClick() { AnnouncementManager::ShowUpdateDialog(); }

void LastEpisodeItem::RemapRefs(const engine::RefRemap& remap) {
    // The base class remaps the title and date label; skipping this call would leave those two
    // references out.
    AnnounceEpisodeItem::RemapRefs(remap);
    darkImage.Remap(remap);
    lightImage.Remap(remap);
    scrollRect.Remap(remap);
}

void LastEpisodeItem::Start() {
    AnnounceEpisodeItem::Start();
    UIPalette::OnColorSchemeChanged().Add(this, &LastEpisodeItem::OnColorSchemeChanged);
    schemeSubscribed_ = true;
    OnColorSchemeChanged();
}

void LastEpisodeItem::OnDestroy() {
    AnnounceEpisodeItem::OnDestroy();
    if (schemeSubscribed_) UIPalette::OnColorSchemeChanged().Remove(this, &LastEpisodeItem::OnColorSchemeChanged);
    schemeSubscribed_ = false;
}

void LastEpisodeItem::OnColorSchemeChanged() {
    // Any scheme with another name gets the light artwork, so exactly one of the two pictures is
    // on.
    const bool dark = UIPalette::colorScheme().name == "Dark";
    if (darkImage) darkImage->SetActive(dark);
    if (lightImage) lightImage->SetActive(!dark);
}
