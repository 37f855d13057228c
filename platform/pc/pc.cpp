// The keyboard controller's latch and the BIOS data area's words and type-ahead ring.
#include "platform/pc/pc.h"

namespace korvelin {

bool KeyboardController::latch_next() {
  if (queue.empty()) return false;
  port60 = queue.front();
  queue.pop_front();
  program_read = false;
  return true;
}

BiosDataArea::BiosDataArea() {
  set_word(kBufferHead, kBufferStart);
  set_word(kBufferTail, kBufferStart);
  set_word(0x80, kBufferStart);  // the ring's bounds, as the BIOS keeps them
  set_word(0x82, kBufferEnd);
}

std::uint16_t BiosDataArea::word(std::uint16_t offset) const {
  return static_cast<std::uint16_t>(byte(offset) | byte(static_cast<std::uint16_t>(offset + 1)) << 8);
}

void BiosDataArea::set_word(std::uint16_t offset, std::uint16_t v) {
  set_byte(offset, static_cast<std::uint8_t>(v & 0xFF));
  set_byte(static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(v >> 8));
}

namespace {

// The ring's pointers are whatever the program left there; keep them inside the ring and
// on a word boundary so that a stray value cannot reach outside it.
std::uint16_t ring_slot(std::uint16_t p) {
  if (p < BiosDataArea::kBufferStart || p >= BiosDataArea::kBufferEnd) return BiosDataArea::kBufferStart;
  return static_cast<std::uint16_t>(p - ((p - BiosDataArea::kBufferStart) & 1));
}

std::uint16_t ring_next(std::uint16_t p) {
  p = static_cast<std::uint16_t>(ring_slot(p) + 2);
  return p >= BiosDataArea::kBufferEnd ? BiosDataArea::kBufferStart : p;
}

}  // namespace

bool BiosDataArea::ring_push(std::uint16_t key) {
  std::uint16_t tail = ring_slot(word(kBufferTail));
  std::uint16_t next = ring_next(tail);
  if (next == ring_slot(word(kBufferHead))) return false;
  set_word(tail, key);
  set_word(kBufferTail, next);
  return true;
}

std::uint16_t BiosDataArea::ring_peek() const {
  return ring_empty() ? 0 : word(ring_slot(word(kBufferHead)));
}

std::uint16_t BiosDataArea::ring_pop() {
  if (ring_empty()) return 0;
  std::uint16_t head = ring_slot(word(kBufferHead));
  std::uint16_t key = word(head);
  set_word(kBufferHead, ring_next(head));
  return key;
}

}  // namespace korvelin
