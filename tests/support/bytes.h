// Little-endian numbers at a place in a file's bytes, for crafting test files
// and reading them back; a place outside the bytes throws.
#pragma once

#include "platform/little_endian.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

inline void check_room(const Bytes &bytes, std::size_t offset, std::size_t size) {
    if (offset + size > bytes.size())
        throw std::out_of_range("a number beyond the end of the bytes");
}

inline std::uint16_t u16_at(const Bytes &bytes, std::size_t offset) {
    check_room(bytes, offset, 2);
    return platform::read_u16(bytes.data() + offset);
}

inline std::uint32_t u32_at(const Bytes &bytes, std::size_t offset) {
    check_room(bytes, offset, 4);
    return platform::read_u32(bytes.data() + offset);
}

inline void put_u16(Bytes &bytes, std::size_t offset, std::uint16_t value) {
    check_room(bytes, offset, 2);
    platform::write_u16(bytes.data() + offset, value);
}

inline void put_u32(Bytes &bytes, std::size_t offset, std::uint32_t value) {
    check_room(bytes, offset, 4);
    platform::write_u32(bytes.data() + offset, value);
}

} // namespace testing_support
