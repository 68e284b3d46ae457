/*
 * Opens MIDI ports through RtMidi and joins one output and one input into a link that is used byte
 * by byte. Opening goes system by system: the two RtMidi objects are made, the port names are
 * matched and the ports opened, and a system that fails leaves its reason for the error text. Sent
 * bytes pass through the assembler and reach RtMidi as whole messages within the caller's own
 * call. Received messages come on RtMidi's thread, and its callback puts them into a queue under a
 * mutex, from which the caller takes single bytes.
 */
#include "platform/midi/rtmidi_link.h"

#include <rtmidi/RtMidi.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <deque>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "platform/midi/assembler.h"

namespace pc {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(uint8_t(c)));
  return s;
}

bool all_digits(const std::string& s) {
  // all_of holds for an empty string, so emptiness is ruled out first; find_port would otherwise
  // hand "" to stoul, which throws.
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(uint8_t(c)); });
}

std::vector<RtMidi::Api> compiled_apis() {
  std::vector<RtMidi::Api> apis;
  RtMidi::getCompiledApi(apis);
  apis.erase(std::remove(apis.begin(), apis.end(), RtMidi::RTMIDI_DUMMY), apis.end());
  return apis;
}

// While it lives, what the MIDI libraries print on stderr (ALSA's and JACK's complaints
// when there is no sound device or no server) goes nowhere: the reason is handed on in
// the error text instead.
class QuietStderr {
 public:
  // Works on descriptor 2 itself and so for the whole process: what other threads print on stderr
  // meanwhile is lost too.
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    int null = open("/dev/null", O_WRONLY);
    // Without a saved copy stderr could not be put back, so it is then left as it is.
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      ::close(saved_);
    }
  }

 private:
  int saved_ = -1;
};

std::string api_name(RtMidi::Api api) { return RtMidi::getApiName(api); }

// RtMidi reports some trouble through this callback instead of an exception; it is
// turned into one so that every failure is handled in one place.
void throw_on_error(RtMidiError::Type type, const std::string& text, void*) {
  if (type == RtMidiError::WARNING || type == RtMidiError::DEBUG_WARNING) return;
  throw RtMidiError(text, type);
}

template <class Port>
std::vector<std::string> port_names(Port& port) {
  // A name's place in the list is its port number, which find_port returns and openPort takes, so
  // nothing may be left out or sorted.
  std::vector<std::string> names;
  unsigned n = port.getPortCount();
  for (unsigned i = 0; i < n; ++i) names.push_back(port.getPortName(i));
  return names;
}

// The index of the port `want` names in `names`, or -1.
int find_port(const std::vector<std::string>& names, const std::string& want) {
  // A choice of digits alone is a port number, never part of a name: "2" is the third port, and -1
  // comes back if there are only two.
  if (all_digits(want)) {
    // Nine digits fit any unsigned long, so stoul cannot throw out_of_range however long the
    // number is.
    unsigned long n = std::stoul(want.substr(0, 9));
    return n < names.size() ? int(n) : -1;
  }
  std::string w = lower(want);
  // An empty `want` is found in any name, so it picks the first port if there is one.
  for (size_t i = 0; i < names.size(); ++i)
    if (lower(names[i]).find(w) != std::string::npos) return int(i);
  return -1;
}

class RtMidiLink : public MidiLink {
 public:
  // The assembler's lambda and RtMidi both keep `this`, so the link must stay where it was made;
  // its mutex rules out copying and moving. The callback is set in the body, when the queue and
  // mutex it uses already exist.
  RtMidiLink(std::unique_ptr<RtMidiOut> out, std::unique_ptr<RtMidiIn> in)
      : out_(std::move(out)), in_(std::move(in)),
        assembler_([this](const MidiMessage& m) { deliver(m); }) {
    in_->ignoreTypes(false, false, false);
    in_->setCallback(&RtMidiLink::on_input, this);
  }
  ~RtMidiLink() override { close(); }

  // JACK sends what it was given in its next process cycles; a port closed before then
  // drops it. A link over JACK gives its last message that time before it closes.
  void settle_before_close(std::chrono::milliseconds t) { settle_ = t; }

  void send(uint8_t byte) override { assembler_.feed(byte); }

  bool receive(uint8_t& byte) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (rx_.empty()) return false;
    byte = rx_.front();
    rx_.pop_front();
    return true;
  }

  void wait_for_input(unsigned max_us) override {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate makes the wait return at once if bytes are already queued, and keeps a
    // spurious wake-up from ending it early.
    arrived_.wait_for(lock, std::chrono::microseconds(max_us), [this] { return !rx_.empty(); });
  }

  void close() override {
    if (closed_) return;
    closed_ = true;
    assembler_.flush();
    // Only the rest of the settling time is slept: with 250 ms set and the last send 100 ms ago,
    // 150 ms remain. At the default of 0 there is no sleep.
    const auto since_send = std::chrono::steady_clock::now() - last_send_;
    if (since_send < settle_) std::this_thread::sleep_for(settle_ - since_send);
    // An exception must not get out, because close also runs in the destructor, where it would end
    // the program.
    try {
      in_->cancelCallback();
      in_->closePort();
      out_->closePort();
    } catch (const RtMidiError&) {
    }
  }

 private:
  static void on_input(double, std::vector<unsigned char>* msg, void* self) {
    auto* link = static_cast<RtMidiLink*>(self);
    // The whole message goes in under one lock, so its bytes stay together and in order in the
    // queue.
    std::lock_guard<std::mutex> lock(link->mutex_);
    link->rx_.insert(link->rx_.end(), msg->begin(), msg->end());
    link->arrived_.notify_one();
  }

  void deliver(const MidiMessage& m) {
    if (closed_ || m.empty() || m[0] < 0x80) return;   // stray data bytes cannot be sent
    try {
      out_->sendMessage(&m);
      last_send_ = std::chrono::steady_clock::now();
    } catch (const RtMidiError& e) {
      if (!warned_) std::fprintf(stderr, "PATCHKIT: MIDI output: %s\n", e.getMessage().c_str());
      warned_ = true;
    }
  }

  std::unique_ptr<RtMidiOut> out_;
  std::unique_ptr<RtMidiIn> in_;
  MidiAssembler assembler_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<uint8_t> rx_;
  bool closed_ = false, warned_ = false;
  std::chrono::milliseconds settle_{0};
  std::chrono::steady_clock::time_point last_send_{};
};

// Owns both sides until a link takes them over; on any earlier way out its destruction closes what
// was opened.
struct Opened {
  std::unique_ptr<RtMidiOut> out;
  std::unique_ptr<RtMidiIn> in;
};

// Both sides of one system, or an error.
bool open_system(RtMidi::Api api, const std::string& client, Opened& o, std::string& error) {
  QuietStderr quiet;
  try {
    o.out = std::make_unique<RtMidiOut>(api, client);
    o.out->setErrorCallback(&throw_on_error);
    o.in = std::make_unique<RtMidiIn>(api, client, 1000);
    o.in->setErrorCallback(&throw_on_error);
    return true;
  } catch (const RtMidiError& e) {
    error = e.getMessage();
    o = Opened{};
    return false;
  }
}

std::string no_system_text(const std::vector<std::string>& why) {
  std::string s = "no MIDI system is available";
  for (const auto& w : why) s += "\n  " + w;
  return s;
}

}  // namespace

std::vector<MidiSystem> midi_systems() {
  std::vector<MidiSystem> list;
  for (RtMidi::Api api : compiled_apis()) {
    MidiSystem sys;
    sys.name = api_name(api);
    Opened o;
    if (open_system(api, "PATCHKIT", o, sys.error)) {
      QuietStderr quiet;
      try {
        sys.outputs = port_names(*o.out);
        sys.inputs = port_names(*o.in);
        sys.available = true;
      } catch (const RtMidiError& e) {
        sys.error = e.getMessage();
      }
    }
    // JACK opens its client only when asked for ports: no server, no ports.
    if (sys.available && api == RtMidi::UNIX_JACK && sys.outputs.empty() && sys.inputs.empty()) {
      sys.available = false;
      sys.error = "no JACK server is running (or it has no MIDI ports)";
    }
    list.push_back(std::move(sys));
  }
  return list;
}

std::shared_ptr<MidiLink> open_rtmidi(const std::string& choice, const std::string& client,
                                      std::string& error) {
  std::string rest = choice, system;
  for (RtMidi::Api api : compiled_apis()) {
    std::string prefix = api_name(api) + ":";
    // rfind from position 0 tests only the start. "ALSA:1,2" gives system "alsa", output "1" and
    // input "2"; a prefix RtMidi was not built with stays part of the port name.
    if (lower(rest).rfind(prefix, 0) == 0) {
      system = api_name(api);
      rest = rest.substr(prefix.size());
      break;
    }
  }
  std::string want_out = rest, want_in = rest;
  if (auto comma = rest.find(','); comma != std::string::npos) {
    want_out = rest.substr(0, comma);
    want_in = rest.substr(comma + 1);
  }
  std::vector<std::string> why;
  bool any_system = false;
  for (RtMidi::Api api : compiled_apis()) {
    if (!system.empty() && api_name(api) != system) continue;
    Opened o;
    std::string err;
    if (!open_system(api, client, o, err)) {
      why.push_back(api_name(api) + ": " + err);
      continue;
    }
    QuietStderr quiet;
    try {
      auto outs = port_names(*o.out), ins = port_names(*o.in);
      if (outs.empty() && ins.empty()) {
        why.push_back(api_name(api) + ": no MIDI ports" +
                      (api == RtMidi::UNIX_JACK ? " (is a JACK server running?)" : ""));
        continue;
      }
      // Set once a system has any port at all; it decides below whether the error speaks of a
      // missing system or of the port choice.
      any_system = true;
      int oi = find_port(outs, want_out), ii = find_port(ins, want_in);
      if (oi < 0 || ii < 0) {
        why.push_back(api_name(api) + ": no MIDI " + (oi < 0 ? "output" : "input") +
                      " port matches \"" + (oi < 0 ? want_out : want_in) + "\"");
        continue;
      }
      o.out->openPort(unsigned(oi), client + " out");
      o.in->openPort(unsigned(ii), client + " in");
      // JACK makes a new connection part of its graph some process cycles later, and
      // drops what is sent before: give it that time once, here.
      constexpr std::chrono::milliseconds JACK_SETTLE{250};
      if (api == RtMidi::UNIX_JACK) std::this_thread::sleep_for(JACK_SETTLE);
      auto link = std::make_shared<RtMidiLink>(std::move(o.out), std::move(o.in));
      if (api == RtMidi::UNIX_JACK) link->settle_before_close(JACK_SETTLE);
      return link;
    } catch (const RtMidiError& e) {
      why.push_back(api_name(api) + ": " + e.getMessage());
    }
  }
  if (!any_system) {
    error = no_system_text(why);
  } else {
    error = "the MIDI port \"" + choice + "\" cannot be opened (see --list-midi)";
    for (const auto& w : why) error += "\n  " + w;
  }
  return nullptr;
}

std::shared_ptr<MidiLink> open_rtmidi_virtual(const std::string& system,
                                              const std::string& name, std::string& error) {
  std::vector<std::string> why;
  for (RtMidi::Api api : compiled_apis()) {
    if (!system.empty() && api_name(api) != lower(system)) continue;
    Opened o;
    std::string err;
    if (!open_system(api, name, o, err)) {
      why.push_back(api_name(api) + ": " + err);
      continue;
    }
    QuietStderr quiet;
    try {
      o.in->openVirtualPort(name + " in");
      o.out->openVirtualPort(name + " out");
      return std::make_shared<RtMidiLink>(std::move(o.out), std::move(o.in));
    } catch (const RtMidiError& e) {
      why.push_back(api_name(api) + ": " + e.getMessage());
    }
  }
  // Each system that was tried either returned a link or left a reason, so an empty list means
  // that no system had this name.
  error = why.empty() ? "unknown MIDI system \"" + system + "\"" : no_system_text(why);
  return nullptr;
}

}  // namespace pc
