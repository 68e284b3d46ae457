// The MIDI module: the MPU-401 port driver, Roland exclusive messages to and from the
// D10, and every tone, timbre and display-text transfer.
//
// Waits are bounded on the machine's clock: the interface must become ready (or
// acknowledge a command) within PTKINT_PORT_TIME_OUT_MS, and a whole reply must have
// come within PTKINT_REPLY_TIME_OUT_MS of the end of its request. A reply is checked
// against its request (header 41 10 16, command 12, address, length, checksum) before
// anything of it is used, and the collector never stores past its 256-byte buffer.
//
// The D10's unit number sets the device byte of every exclusive message sent, and a
// reply must carry it (PTKINT_SET_DEVICE_ID; 0x10, unit 17, unless set). A pace
// (PTKINT_SET_PACE, 0 unless set) keeps at least that many milliseconds between the end
// of one data set sent and the start of the next, for interfaces that drop data sets
// sent back to back.
//
// Failures: the low layers (WAIT, PUTDATA, GETDATA, PTKINT_SEND_DATA, PTKINT_GET_DATA,
// PTKINT_READ_STUFF, PTKINT_SEND) only return what went wrong. The transfers
// (PTKINT_INIT, the tone and timbre reads and writes, PTKINT_SEND_TEXT) report a failure
// once through the error window without aborting ("PTKINT 2 - No answer from the D10."
// and its siblings, see PTKINT_MESSAGE) and return false; a read that fails leaves the
// record it was given untouched, so nothing of a failed read is ever taken for a sound.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/records.h"

namespace ptk {

// Ports, commands and status bits of the MPU-401, and the 8259's mask register.
constexpr uint16_t DATAPORT = 0x330, STATPORT = 0x331, PIC_MASK_PORT = 0x21;
constexpr uint8_t RESET = 0xFF, UARTMODE = 0x3F, DRR = 0x40, DRS = 0x80;
constexpr uint8_t IRQ2_MASK = 0x04;   // bit 2: the interface's interrupt line

constexpr unsigned PTKINT_PORT_TIME_OUT_MS = 2000;
constexpr unsigned PTKINT_REPLY_TIME_OUT_MS = 3000;

using T_BUFFER = std::array<uint8_t, 256>;   // one exclusive message
using T_ADDR = std::array<uint8_t, 3>;       // a D10 address or size, 7 bits a byte
extern std::array<uint8_t, 4> PREFIX;  // F0 41 <device, 10 unless set> 16
void PTKINT_SET_DEVICE_ID(uint8_t device);   // 0x00 to 0x1F: unit numbers 1 to 32
void PTKINT_SET_PACE(unsigned ms);
unsigned PTKINT_PACE();   // the pace set, in milliseconds

// What an exchange came to.
enum class PtkintResult : uint8_t {
  OK,
  NO_ANSWER,        // no whole reply within the time-out
  NOT_READY,        // the interface did not take a byte or a command in time
  BAD_HEADER,       // not 41 10 16
  BAD_COMMAND,      // not a data set
  BAD_ADDRESS,      // not the address asked for
  BAD_LENGTH,       // not the number of bytes asked for
  BAD_CHECKSUM,
  TOO_LONG,         // more than the buffer holds
};
// The error window's text for a failure ("PTKINT 2 - No answer from the D10.").
std::string PTKINT_MESSAGE(PtkintResult result);

// Port driver.
bool WAIT(uint16_t XPORT, uint8_t FLAG, unsigned TIME_OUT_MS = PTKINT_PORT_TIME_OUT_MS);
bool PUTDATA(uint8_t MIDIDATA);
bool GETDATA(uint8_t& MIDIDATA, unsigned TIME_OUT_MS = PTKINT_REPLY_TIME_OUT_MS);
PtkintResult PTKINT_RESET_INTERFACE();   // PTKINT_INIT without the report
bool PTKINT_INIT();   // masks IRQ 2, resets the MPU-401 into UART mode
void PTKINT_END();    // unmasks IRQ 2

// Exclusive messages.
void PTKINT_CHECK(T_BUFFER& BUFFER, uint8_t START, uint8_t XEND, uint8_t POS);
PtkintResult PTKINT_SEND_DATA(T_BUFFER DATA);   // up to its F7
// A whole message of any length as it is; a data set keeps the pace as above.
PtkintResult PTKINT_SEND_MESSAGE(const uint8_t* MSG, size_t N);
PtkintResult PTKINT_GET_DATA(T_BUFFER& DATA);
// The reply in BUFFER against the request for SIZE bytes at ADDR.
PtkintResult PTKINT_CHECK_REPLY(const T_BUFFER& BUFFER, const T_ADDR& ADDR, const T_ADDR& SIZE);
PtkintResult PTKINT_READ_STUFF(const T_ADDR& ADDR, const T_ADDR& SIZE, T_BUFFER& BUFFER);
// The first COUNT bytes at DATA as they are (0 to 1001 of them).
PtkintResult PTKINT_SEND(int16_t COUNT, const void* DATA);

// Where the transfers report a failure: the error window without abort unless a test
// puts a recorder here (nullptr puts the error window back).
using PtkintReporter = void (*)(const std::string& message);
void set_ptkint_reporter(PtkintReporter reporter);
// Reports `result` unless it is OK; true for OK.
bool PTKINT_REPORT(PtkintResult result);
void PTKINT_REPORT_TEXT(const std::string& message);   // any other report of the module

// Tone transfers. Tone numbers 0-255 cover groups a, b, i, r (64 each).
extern T_TIMBRE_RECORD DUMMY_TIMBRE;
bool PTKINT_READ_I_TONE(int16_t TONE_NO, T_TONE_RECORD& TONE);   // internal 0-63
bool PTKINT_READ_T_TONE(int16_t TONE_NO, T_TONE_RECORD& TONE);   // part TONE_NO + 1
bool PTKINT_READ_TONE(int16_t TONE_NO, T_TONE_RECORD& TONE);     // any tone 0-255
bool PTKINT_WRITE_TONE(const T_ADDR& ADDR, const T_TONE_RECORD& TONE);
bool PTKINT_WRITE_TONE_TEMP(uint8_t TONE_NO, const T_TONE_RECORD& TONE);  // part 0-7
bool PTKINT_WRITE_TONE_INT(uint8_t TONE_NO, const T_TONE_RECORD& TONE);   // slot 1-64

// Timbre transfers and display text. A temporary write with a library tone that is not
// in the tone list reports "PTKINT - 1 Tone ... not found." and still returns true: the
// D10 took the timbre.
bool PTKINT_READ_T_TIMBRE(int16_t TIMBRE_NO, T_TIMBRE_RECORD& TIMBRE);    // part 1-8
bool PTKINT_READ_I_TIMBRE(int16_t TIMBRE_NO, T_TIMBRE_RECORD& TIMBRE);    // 0-127
bool PTKINT_WRITE_TIMBRE_TEMP(uint8_t TIMBRE_NO, const T_TIMBRE_RECORD& TIMBRE);  // 0-7
bool PTKINT_WRITE_TIMBRE_INT(uint8_t TIMBRE_NO, const T_TIMBRE_RECORD& TIMBRE);   // 0-127
bool PTKINT_SEND_TEXT(const std::string& S1, const std::string& S2);
// The library tone that TIMBRE names (FLAG1 set) into part TIMBRE_NO + 1's temporary
// tone, as PTKINT_WRITE_TIMBRE_TEMP sends it after the timbre; true when FLAG1 is clear.
bool write_timbre_library_tone(uint8_t TIMBRE_NO, const T_TIMBRE_RECORD& TIMBRE);

}  // namespace ptk
