// The PC's services as the programs call them: vectors, software interrupts, the interrupt
// flag, ports 60h/61h/21h and the BIOS data area.
#include "korvelin/dos.h"
#include "platform/machine.h"

namespace korvelin {

namespace {
constexpr int kKeyboardData = 0x60, kKeyboardControl = 0x61, kInterruptMask = 0x21;
constexpr unsigned kBiosSegment = 0x40;
constexpr int kMouse = 0x33;
}  // namespace

interrupt_handler getvect(int intno) {
  return enter("getvect", intno).pc.vectors[static_cast<std::size_t>(intno) & 0xFF];
}

void setvect(int intno, interrupt_handler handler) {
  enter("setvect", intno).pc.vectors[static_cast<std::size_t>(intno) & 0xFF] = handler;
}

void intr(int intno, REGPACK* preg) {
  if (intno == kMouse) {
    // The mouse driver is the platform's own. Asking it is a poll, like kbhit: a loop that
    // asks it and the keyboard in turn lets machine time pass (kbhit's idle poll).
    Machine& m = enter_poll("intr", intno, preg->r_ax);
    mouse_service(m.pc.mouse, *preg);
    return;
  }
  (void)preg;  // the other handlers the programs raise take no registers
  enter("intr", intno).run_interrupt(intno);
}

void disable() { enter("disable").pc.cpu.interrupt_flag = false; }

void enable() {
  // Enabling interrupts is itself an interrupt point: a key held back is served now.
  Machine& m = trace_call("enable");
  m.pc.cpu.interrupt_flag = true;
  m.interrupt_point();
}

unsigned char inportb(int portid) {
  Machine& m = enter("inportb", portid);
  Pc& pc = m.pc;
  switch (portid) {
    case kKeyboardData:
      if (!pc.kbd.program_read) {
        pc.kbd.program_read = true;
      } else if (!pc.cpu.interrupt_flag || pc.pic.keyboard_masked()) {
        // Polling: a second read with the keyboard held waits for the next key event.
        m.wait_for_key_event();
        pc.kbd.latch_next();
        pc.kbd.program_read = true;
      }
      return pc.kbd.port60;
    case kKeyboardControl:
      return pc.kbd.port61;
    case kInterruptMask:
      return pc.pic.mask;
    default:
      return 0xFF;
  }
}

void outportb(int portid, unsigned char value) {
  // The write comes first: unmasking the keyboard line lets a held-back key in at once.
  Machine& m = trace_call("outportb", portid, value);
  if (portid == kInterruptMask) m.pc.pic.mask = value;
  else if (portid == kKeyboardControl) m.pc.kbd.port61 = value;
  m.interrupt_point();
}

unsigned char peekb(unsigned segment, unsigned offset) {
  Machine& m = enter("peekb", segment, offset);
  return segment == kBiosSegment ? m.pc.bda.byte(static_cast<std::uint16_t>(offset)) : 0;
}

void pokeb(unsigned segment, unsigned offset, unsigned char value) {
  Machine& m = enter("pokeb", segment, offset, value);
  if (segment == kBiosSegment) m.pc.bda.set_byte(static_cast<std::uint16_t>(offset), value);
}

unsigned peek(unsigned segment, unsigned offset) {
  Machine& m = enter("peek", segment, offset);
  return segment == kBiosSegment ? m.pc.bda.word(static_cast<std::uint16_t>(offset)) : 0;
}

void poke(unsigned segment, unsigned offset, unsigned value) {
  Machine& m = enter("poke", segment, offset, value);
  if (segment == kBiosSegment) m.pc.bda.set_word(static_cast<std::uint16_t>(offset), static_cast<std::uint16_t>(value));
}

}  // namespace korvelin
