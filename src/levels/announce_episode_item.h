#pragma once
// The announcement cards of the level list. AnnounceItemBase carries the
// episode a card announces (or none); AnnounceEpisodeItem shows the next
// episode's title and a countdown to its release, refreshed once a second,
// on a language change and when the app regains focus. AnnounceUpdateItem
// stands in when no episode is coming and the news reports an update: its
// button opens the update dialog. LastEpisodeItem closes the list: the
// announcement with artwork for the light and the dark scheme.
//
// Components on templates the level list page instantiates above the list.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class Node;
class ScrollRect;
class Text;
}
class EpisodeInfo;

class AnnounceItemBase : public engine::Component {
  public:
    std::shared_ptr<const EpisodeInfo> episodeInfo;
    virtual void UpdateTitle() {}
};

class AnnounceEpisodeItem : public engine::Cloneable<AnnounceEpisodeItem, AnnounceItemBase> {
  public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> dateLabel;

    void UpdateTitle() override;
    void Refresh();
    void OnLanguageChanged();
    // The countdown: at most two units of days, hours, minutes and seconds, zeros skipped.
    static std::string CountdownText(double seconds, const std::string& days, const std::string& hours,
                                     const std::string& minutes, const std::string& secondsFormat, bool asian);

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnFocus(bool focused) override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    bool subscribed_ = false;
    double time_ = 0.0;
    std::string format_, days_, hours_, minutes_, seconds_;
    bool isAsianLang_ = false;
};

class AnnounceUpdateItem : public engine::Cloneable<AnnounceUpdateItem, AnnounceItemBase> {
  public:
    engine::Ref<engine::Button> updateButton;
    // The card's button.
    void OnUpdateClick();

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

class LastEpisodeItem : public engine::Cloneable<LastEpisodeItem, AnnounceEpisodeItem> {
  public:
    engine::Ref<engine::Node> darkImage, lightImage;
    // Its strip; the list hands it the drags along the list.
    engine::Ref<engine::ScrollRect> scrollRect;

    void OnColorSchemeChanged();

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    bool schemeSubscribed_ = false;
};
