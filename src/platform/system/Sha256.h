#pragma once
// SHA-256 (FIPS 180-4), for checking a downloaded program before it runs.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fv::sys {

class Sha256 {
public:
  Sha256();
  void update(std::string_view bytes);
  std::array<uint8_t, 32> finish(); // the object is spent afterwards

private:
  void block(const uint8_t* p);
  std::array<uint32_t, 8> h_;
  std::array<uint8_t, 64> buf_{};
  size_t used_ = 0;
  uint64_t length_ = 0;
};

// Lower-case hex digest of bytes; of a file (nothing when it cannot be read).
std::string sha256Hex(std::string_view bytes);
std::optional<std::string> sha256File(const std::filesystem::path& path);

} // namespace fv::sys
