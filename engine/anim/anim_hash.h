#pragma once
// Animation parameter and state names are addressed by a 32-bit hash of the
// name: FNV-1a over the name's bytes (offset basis 0x811C9DC5, prime
// 0x01000193), read as a signed int. The function never changes, so hashes
// stored in records and taken once per process stay valid. Equal names give
// equal hashes; a controller refuses two different parameter names that share
// one.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimHash(std::string_view name) {
    uint32_t hash = 0x811C9DC5u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 0x01000193u;
    }
    return static_cast<int>(hash);
}

}  // namespace engine
