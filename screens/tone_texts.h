// The description texts of the tone edit screen, shown on the description line while
// the pointer is in an area. They keep the D10 editor's own wording and spelling.
#pragma once

namespace ptk::tone_texts {

// Pitch column.
inline constexpr const char* D_PITCH_COARSE = "The standard pitch of a Partial.";
// The record's byte is 50 above the value shown: the panel adds -50, so a stored 50 reads as 0 and
// a stored 30 as -20.
inline constexpr const char* D_PITCH_FINE =
    "Ammount, in cents, to alter the standard pitch of a Partial.";
// The value is looked up in P_PITCH_FOLLOW instead of being printed as a number.
inline constexpr const char* D_PITCH_KEY_FOLLOW = "The pitch ratio for the keyboard.";
inline constexpr const char* D_LFO_RATE = "The rate of the LFO.";
inline constexpr const char* D_LFO_DEPTH = "The depth of the LFO.";
inline constexpr const char* D_MODULATION = "The sensitivity of the vibrato depth.";
inline constexpr const char* D_BENDER = "Control the pitch with the bender lever.";
inline constexpr const char* D_P_ENV_DEPTH = "The depth of the pitch envelope.";
inline constexpr const char* D_P_VELO_SENSE = "The maximum effect of velocity on pitch.";
inline constexpr const char* D_P_ENV_KEYF =
    "Set the time of the Pitch ENV depending on the key played.";

// TVF column.
inline constexpr const char* D_TVF_CUTOFF = "Cutoff point of the TVF.";
inline constexpr const char* D_TVF_RESONANCE = "Boost the TVF cutoff point (Resonance).";
// Shares the P_PITCH_FOLLOW table with the pitch key follow but has its own edit routine, so a
// change to that table alters both rows.
inline constexpr const char* D_TVF_KEYF =
    "Change the cutoff point depending on the key played (Key Follow).";
inline constexpr const char* D_TVF_BIAS_POINT = "The TVF bias point.";
// Shown with 7 taken off the stored byte: 0 reads as -7 and 7 as 0.
inline constexpr const char* D_TVF_BIAS_LEVEL = "The TVF bias level.";
inline constexpr const char* D_TVF_ENV_DEPTH = "The depth of the TVF envelope.";
inline constexpr const char* D_TVF_ENV_DEPTH_VELO =
    "The sensitivity of the TVF envelope depth to velocity.";
inline constexpr const char* D_TVF_ENV_DEPTH_KEYF =
    "The changed in the TFV depth depending on the key played.";
inline constexpr const char* D_TVF_ENV_TIME_KEYF =
    "The changed in the TFV time depending on the key played.";

// TVA column.
inline constexpr const char* D_TVA_LEVEL = "The volume of a Partial.";
inline constexpr const char* D_TVA_VELO = "The sensitivity of volume to velocity.";
inline constexpr const char* D_TVA_BIAS_POINT_1 = "The first TVA bias point.";
// Shown with 12 taken off the stored byte, so 12 reads as 0; the second bias level does the same.
inline constexpr const char* D_TVA_BIAS_LEVEL_1 = "The first TVA bias level.";
// The second bias pair has its own texts and bytes but shares help topics 28 and 29 with the
// first.
inline constexpr const char* D_TVA_BIAS_POINT_2 = "The second TVA bias point.";
inline constexpr const char* D_TVA_BIAS_LEVEL_2 = "The second TVA bias level.";
inline constexpr const char* D_TVA_VELO_FOLLOW =
    "The efffect velocity will have on the TVA envelope time.";
inline constexpr const char* D_TVA_KEY_FOLLOW =
    "The effect the key played will have on the TVA envelope time.";

// The rest of the screen.
inline constexpr const char* D_KEYS = "The keys on a keyboard.";
inline constexpr const char* D_NAME = "The name of the tone.";
inline constexpr const char* D_VELOCITY =
    "The velocity I should use when sending a note to the D10.";
// One area spans the boxes of all four partials, so the text cannot name the partial under the
// pointer.
inline constexpr const char* D_PITCH_GRAPH = "The graph of the pitch envelope.";
inline constexpr const char* D_GRAPH_TVF = "The graph of the TVF envelope.";
inline constexpr const char* D_GRAPH_TVA = "The graph of the TVA envelope.";
inline constexpr const char* D_SUSTAIN = "Select whether to recieve or ignore Key Off messages.";
inline constexpr const char* D_MUTE = "Mute or play a Partial.";
inline constexpr const char* D_STRUCTURE = "The structure of the the partials.";
// A partial's synthesizer areas are in the mouse list only while its WAVE_TYPE is zero. Its PCM
// area overlaps them on the same row, so the two sets must not be linked together.
inline constexpr const char* D_SYN_WAVE_TYPE = "The type of wave the synthesizer will generate.";
inline constexpr const char* D_SYN_PULSE_WIDTH =
    "The ratio of upper to lower widths in the synthesizer wave (Pulse Width).";
// draw_wave_values takes 7 off the stored byte, so 7 is shown as 0.
inline constexpr const char* D_SYN_PULSE_VELOCITY = "How the velocity will efect the Pulse Width.";
// PCM_TEXT gets WG_WAVEFORM / 2 beside WG_PCM_NO, so waveform bytes 2 and 3 both pass 1.
inline constexpr const char* D_PCM_WAVE = "The bank, number, and name of a PCM wave.";

}  // namespace ptk::tone_texts
