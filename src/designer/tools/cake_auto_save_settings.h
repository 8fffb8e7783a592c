#pragma once
// CakeAutoSaveSettings: how often, in minutes, the level designer saves its
// cake by itself. Kept in the preferences; read once and then cached.
class CakeAutoSaveSettings {
  public:
    static constexpr const char* SAVE_INTERVAL_KEY = "CakeAutoSaveSettings.Interval";
    static constexpr int DEFAULT_INTERVAL = 10;

    static int SaveInterval();
    // Values of 0 or less are ignored.
    static void SetSaveInterval(int minutes);
    // Forgets the cached value, so the next read asks the preferences again.
    static void ResetForTests() { saveInterval = -1; }

  private:
    static inline int saveInterval = -1;
};
