// The description texts of the timbre edit screen, shown on the description line while
// the pointer is in an area. D_NAME and D_KEYS read as the tone screen's; D_BENDER here
// is the timbre's own text.
#pragma once

namespace ptk::timbre_texts {

inline constexpr const char* D_GROUP = "The group and number of the tone.";
inline constexpr const char* D_KEY_SHIFT =
    "The number of semi-tones to shift the pitch of the tone.";
inline constexpr const char* D_FINE_TUNE = "Fine tune the pitch of the tone.";
inline constexpr const char* D_BENDER = "The range of bender effect for the tone.";
inline constexpr const char* D_ASSIGN = "The Assign mode for the tone.";
inline constexpr const char* D_REVERB = "Turn the reverb effect on or off for the tone.";
inline constexpr const char* D_LEVEL = "Set the relative level for the tone.";
inline constexpr const char* D_PAN = "Set the stereo position for each tone.";
inline constexpr const char* D_NAME = "The name of the tone.";
inline constexpr const char* D_INT_EXT =
    "Will this timbre use a tone from PATCHKIT or internal to the D10.";
inline constexpr const char* D_D10_NAME =
    "Name of the tone for this timbre if it comes from PATCHKIT.";
inline constexpr const char* D_KEYS = "The keys on a keyboard.";

}  // namespace ptk::timbre_texts
