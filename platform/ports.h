// I/O ports of the emulated PC: the MPU-401 MIDI interface (data 0x330, status and
// command 0x331) and the mask register of the 8259 interrupt controller (0x21).
// MPU-401: commands RESET 0xFF and UART mode 0x3F are each acknowledged with 0xFE; the
// acknowledgement becomes readable from the next status read on, as on the real card
// where it lags the command. Status bit 6 (DRR) is set while the card cannot take a byte,
// bit 7 (DRS) is set while no received byte is waiting. In UART mode bytes written to the
// data port go to the MIDI link and bytes from the link are read from it.
#pragma once
#include <cstdint>
#include <memory>

namespace pc {

uint8_t port_in(uint16_t port);
void port_out(uint16_t port, uint8_t value);
void disable_interrupts();
void enable_interrupts();

// A byte stream to and from a MIDI device (a real port, the simulated D10, a trace).
struct MidiLink {
  virtual ~MidiLink() = default;
  virtual void send(uint8_t byte) = 0;        // one byte towards the device
  virtual bool receive(uint8_t& byte) = 0;    // the next byte from the device, if any
  virtual void close() {}                     // at the end of the run
  // A link to a device outside the program waits here, in real time, up to `max_us`
  // for its next byte (the MPU-401's status poll calls it when the machine's clock is
  // virtual and did not wait by itself); the others return at once.
  virtual void wait_for_input(unsigned max_us) {}
  // When (on pc::now_us) the device's next byte is due, for a link that knows; -1 when
  // it does not. The status poll then waits just that long instead of a millisecond.
  virtual int64_t next_byte_due_us() { return -1; }
};

void set_midi_link(std::shared_ptr<MidiLink> link);  // nullptr: nothing is connected
std::shared_ptr<MidiLink> midi_link();
void set_pic_mask(uint8_t mask);   // the mask register as the machine starts with it
uint8_t pic_mask();
void mpu_power_on();               // the card as after power-on (intelligent mode, empty)
bool mpu_uart_mode();

}  // namespace pc
