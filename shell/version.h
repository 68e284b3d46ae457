// The program's name and version as the banner and --version show them.
#pragma once
namespace ptk {
inline constexpr const char* PATCHKIT_VERSION = "PATCHKIT V1.0a";
}
