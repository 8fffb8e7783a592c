#pragma once
// The "BundleQA" developer scene: two tabs, the thumbnail and preview check
// (BundleCheck) and the model page, on one canvas over a plain camera. The
// game's set-up registers it beside its own scenes, so frostory-dev opens it
// with --scene BundleQA.

inline constexpr const char* kBundleQAScene = "BundleQA";

void RegisterBundleQAScene();
