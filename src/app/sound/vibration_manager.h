#pragma once
// VibrationManager: haptic feedback with one player switch, stored under
// "Vibration" as "On" or "Off", and four named patterns. The vibrator itself
// is the platform's; Vibration is the thin bridge to it, which also serves
// the developer window's typed patterns regardless of the switch.
// Process-wide; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"

class Vibration {
public:
    static void Vibrate();  // the device's default buzz
    static void Vibrate(std::int64_t milliseconds);
    // The first value is the wait before the first pulse, then pulse and pause alternate.
    static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator();
    // "100,50,100" -> {100, 50, 100}; throws std::invalid_argument on a piece that is not a number.
    static std::vector<std::int64_t> ParsePattern(const std::string& text);
};

class VibrationManager {
public:
    static constexpr const char* VIBRATION_VAR_NAME = "Vibration";
    static constexpr std::int64_t vibrationPeekDuration = 5;
    static constexpr std::int64_t vibrationPopDuration = 50;
    static inline const std::vector<std::int64_t> vibrationNopePattern{200, 100, 100};
    static constexpr int kDefaultBuzzMilliseconds = 400;

    static void Init();
    static bool vibrationEnabled();
    static void SetVibrationEnabled(bool value);
    static void VibrateStrong();
    static void VibratePeek();
    static void VibratePop();
    static void VibrateNope();
    static bool IsVibrationSupported();
    static engine::Event<>& OnVibrationEnabledChange();
};
