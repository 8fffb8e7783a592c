#pragma once
// The coloring level's recorder, for making time-lapse videos by script:
// "record on|off" switches recording of the player's fills, "replay
// [stepped|continuous]" colors the cake again from uncolored along the
// recording, "autofill" colors the whole cake in palette order, and the
// state answer's "records" counts the recording.

void RegisterRecorderDevLines();
