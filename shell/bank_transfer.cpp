/*
 * Runs one bulk transfer from the command line, either a file's data sets out to the instrument or
 * incoming ones into a file, and then ends the process. Both directions check what they can about
 * the file first, then connect the host, the MIDI port and the interface in that order, and hand
 * the work to a transfer routine that reports progress through one callback and asks through
 * another whether to stop. The result it returns chooses the exit code, after a summary has gone
 * to standard output.
 */
#include "shell/bank_transfer.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "device/ptkint.h"
#include "librarian/syx_sounds.h"
#include "librarian/syx_transfer.h"
#include "platform/byte_file.h"
#include "platform/exit_codes.h"
#include "platform/halt.h"
#include "platform/machine.h"
#include "platform/signals.h"
#include "platform/record_file.h"
#include "shell/host.h"
#include "shell/progress_line.h"
#include "store/settings.h"

namespace ptk {

namespace {
// The transfer routines get this as their stop callback, so a signal ends a transfer through its
// normal return and the summary and exit code still follow.
bool interrupted() { return pc::stop_signal() != 0; }

// "at Ctrl+C", or "by SIGTERM" for the other signals that stop a transfer.
std::string stopped_how() {
  const int sig = pc::stop_signal();
  return sig == SIGINT ? "at Ctrl+C" : "by " + pc::signal_name(sig);
}

// A mode that cannot go on: the message on standard error, then the exit code.
using pc::fail_start;

bool stderr_is_terminal() { return isatty(fileno(stderr)) == 1; }

// The link of --midi (75 when the port cannot be opened) and the interface in UART mode.
void connect(const pc::MachineOptions& machine) {
  // The order matters: the host has to run before the port is opened, and the reset needs the open
  // port to get its answer. A failure at the reset ends the run, so callers need no check.
  start_windowless_host(machine);
  open_midi(machine);
  if (PTKINT_RESET_INTERFACE() != PtkintResult::OK) fail_start(EXIT_ABORTED, "the MIDI interface does not answer");
}

// Whether two paths name the same file, whether or not it is there yet.
bool names_same_file(const std::string& a, const std::string& b) {
  // Resolves only the directory and puts the name back as text, so it also works for a file that
  // does not exist yet. A bare name such as "a.syx" has no directory part and is looked up from
  // ".".
  auto where = [](const std::string& path) {
    const pc::PathParts parts = pc::split_path(path);
    return pc::resolved_path(parts.dir.empty() ? "." : parts.dir) + "/" + parts.name + parts.ext;
  };
  // The first test can match two different names of one existing file; the second covers a target
  // that is still to be created.
  return pc::same_file(a, b) || where(a) == where(b);
}

std::string counted(uint32_t n, const char* what) { return std::to_string(n) + " " + what; }

[[noreturn]] void send_file(const ProgramOptions& p, const pc::MachineOptions& machine) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!pc::read_byte_file(p.send_file, bytes, error, SYX_FILE_LIMIT)) fail_start(EXIT_IMPORT_FILE, error + "; nothing sent");
  const SendPlan plan = plan_send(bytes, p.device_id);
  const std::string skipped = send_skipped_text(plan);
  // This is settled before connect, so a file without a usable data set never opens the port. The
  // list of skipped parts is printed first because fail_start ends the run.
  if (plan.data_sets.empty()) {
    std::fputs(skipped.c_str(), stdout);
    fail_start(EXIT_IMPORT_FILE, p.send_file + " holds no D10 data set" + plan.skipped.none_usable() +
                                     "; nothing sent");
  }
  PTKINT_SET_PACE(0);   // the send keeps the wire's time and the pace itself
  connect(machine);
  ProgressLine line(stderr, stderr_is_terminal());
  size_t sent = 0;
  // The routine counts into sent as it goes, so the number is right for the messages below even
  // when the transfer ends early.
  const TransferEnd how = send_bank(
      plan, p.pace_given ? p.pace_ms : SEND_PACE_MS, interrupted,
      [&](const SendProgress& s) {
        line.show("Sending " + p.send_file + ": " + std::to_string(s.sent) + " of " +
                      std::to_string(s.total) + " data sets, " + minutes_seconds(s.ms_left) + " left",
                  double(s.sent) / double(s.total));
      },
      sent);
  // The progress line is closed before anything else is printed, so that the summary does not land
  // on it in a terminal.
  line.end();
  std::fputs(send_summary_text(p.send_file, p.device_id, sent, plan).c_str(), stdout);
  std::fputs(skipped.c_str(), stdout);
  const std::string of_all = std::to_string(sent) + " of " + std::to_string(plan.data_sets.size()) + " data sets sent";
  // Reads, for example, "--send stopped at Ctrl+C: 12 of 40 data sets sent". An end that is
  // neither STOPPED nor NOT_READY falls through to EXIT_OK.
  if (how == TransferEnd::STOPPED) fail_start(EXIT_USER_ABORT, "--send stopped " + stopped_how() + ": " + of_all);
  if (how == TransferEnd::NOT_READY)
    fail_start(EXIT_ABORTED, "--send: the MIDI interface did not take a byte: " + of_all);
  pc::halt(EXIT_OK);
}

std::string receive_text(const ReceiveProgress& r) {
  const std::string left = minutes_seconds(r.ms_left);
  if (!r.any) return "Waiting for a bulk dump from the D10: start it on the instrument (" + left + " left)";
  return "Receiving: " + counted(r.bank.counts.data_sets, "data sets") + ", " +
         std::to_string(r.bank.bytes().size()) + " bytes (ends in " + left + " unless more comes)";
}

[[noreturn]] void receive_file(const ProgramOptions& p, const pc::MachineOptions& machine) {
  // Refuses to write over the tone or timbre library named in the settings. Checking before
  // connect means that the user does not play a whole dump only to have it refused.
  for (const std::string& library_file : {SETTINGS.NAME_TONE.str(), SETTINGS.NAME_TIMBRE.str()})
    if (names_same_file(p.receive_file, library_file))
      fail_start(EXIT_EXPORT_WRITE, "--receive " + p.receive_file + ": that is a library file; nothing received");
  connect(machine);
  ProgressLine line(stderr, stderr_is_terminal());
  ReceivedBank bank;
  // The timeout is given in seconds and passed on in milliseconds: 30 becomes 30000.
  const TransferEnd how = receive_bank(bank, p.timeout_s * 1000, interrupted,
                                       [&](const ReceiveProgress& r) { line.show(receive_text(r)); });
  line.end();
  std::fputs(receive_summary_text(bank).c_str(), stdout);
  // Leaves before the write, so a file already at that path keeps its contents when nothing came.
  if (bank.counts.data_sets == 0) {
    fail_start(EXIT_RECEIVED_NOTHING, std::string("--receive: no D10 data set came") +
                                          bank.counts.none_usable() + "; nothing written to " +
                                          p.receive_file);
  }
  std::string error;
  // Writing comes before the look at how the transfer ended: a run stopped by a signal still keeps
  // the data sets received up to then, and its message can say so.
  if (!pc::write_byte_file_whole(p.receive_file, bank.bytes(), error))
    fail_start(EXIT_EXPORT_WRITE, "--receive: " + error + "; nothing written");
  const std::string kept = p.receive_file + " holds the " + counted(bank.counts.data_sets, "data sets") + " that came";
  if (how == TransferEnd::STOPPED) fail_start(EXIT_USER_ABORT, "--receive stopped " + stopped_how() + ": " + kept);
  // Reaching the size limit is only reported on standard error; the file has been written and the
  // run still ends with EXIT_OK.
  if (how == TransferEnd::FULL)
    std::fprintf(stderr, "patchkit: --receive stopped after %zu bytes: %s\n", RECEIVE_LIMIT, kept.c_str());
  pc::halt(EXIT_OK);
}
}  // namespace

void PATCHKIT_BANK_MODE(const ProgramOptions& program, pc::MachineOptions machine) {
  machine.headless = true;
  // Has to exist before either transfer starts, since interrupted reads the signal it records.
  pc::StopSignals stop;   // Ctrl+C, SIGTERM, SIGHUP: the transfer ends at its next step
  // send_file does not return, so receive_file is reached only when no file to send was given;
  // with both given, sending wins.
  if (!program.send_file.empty()) send_file(program, machine);
  receive_file(program, machine);
}

}  // namespace ptk
