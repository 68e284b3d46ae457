// Real MIDI ports through RtMidi, on the systems it was built with (ALSA and JACK on
// Linux). A port choice is "[alsa:|jack:]OUTPUT[,INPUT]": each side a port number (as
// --list-midi shows them) or a part of a port name (the first port whose name contains
// it, case ignored); without ",INPUT" the same choice names both sides. Without a system
// prefix each system is tried in turn and the first that has both ports is used.
// Outgoing bytes are gathered into whole messages before they are sent; incoming
// messages (exclusive, timing clock and active sensing included) are handed on byte by
// byte in the order they came.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace pc {

struct MidiSystem {
  std::string name;                   // "alsa", "jack"
  bool available = false;             // the system could be opened
  std::string error;                  // why not
  std::vector<std::string> outputs;   // ports PATCHKIT can send to
  std::vector<std::string> inputs;    // ports PATCHKIT can receive from
};

// Every MIDI system RtMidi was built with, and its ports as they are now.
std::vector<MidiSystem> midi_systems();

// Opens the ports of `choice` under the client name `client`; nullptr and `error` when
// no MIDI system is available or no port matches.
std::shared_ptr<MidiLink> open_rtmidi(const std::string& choice, const std::string& client,
                                      std::string& error);

// Makes a virtual input and output port ("NAME in", "NAME out") on `system` ("alsa",
// "jack", or "" for the first that works) that other programs can connect to: the
// device side of a link. nullptr and `error` when it cannot be done.
std::shared_ptr<MidiLink> open_rtmidi_virtual(const std::string& system,
                                              const std::string& name, std::string& error);

}  // namespace pc
