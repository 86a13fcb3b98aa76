// Numbers stored low byte first, as every file and block format of the
// program stores them.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Bytes 0x34, 0x12 give 0x1234. Reading byte by byte works at any alignment and on any host byte
// order.
inline std::uint16_t read_u16(const std::uint8_t *at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

inline std::uint32_t read_u32(const std::uint8_t *at) {
    // The high half is widened to unsigned 32 bits before the shift; as a plain int, a set top bit
    // would run into the sign.
    return read_u16(at) | static_cast<std::uint32_t>(read_u16(at + 2)) << 16;
}

inline void write_u16(std::uint8_t *at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// The caller provides four bytes; 0x12345678 is stored as 78 56 34 12.
inline void write_u32(std::uint8_t *at, std::uint32_t value) {
    write_u16(at, static_cast<std::uint16_t>(value & 0xFFFF));
    write_u16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

inline void append_u16(std::vector<std::uint8_t> &out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Grows the vector by four bytes, low half first, the order read_u32 expects.
inline void append_u32(std::vector<std::uint8_t> &out, std::uint32_t value) {
    append_u16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    append_u16(out, static_cast<std::uint16_t>(value >> 16));
}

} // namespace platform
