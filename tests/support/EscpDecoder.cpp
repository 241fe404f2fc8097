#include "support/EscpDecoder.h"

#include <gtest/gtest.h>

namespace fvtest {

std::vector<PrintedRun> decodeEscp(std::string_view b) {
  std::vector<PrintedRun> runs;
  int page = 1, row = 1, position = 0; // position in 1/240 inch
  bool twelve = false, condensed = false, bold = false;
  bool newRun = true;
  auto width = [&] { return condensed ? (twelve ? 12 : 14) : (twelve ? 20 : 24); };
  for (size_t i = 0; i < b.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c == 0x1B) {
      if (i + 1 >= b.size()) {
        ADD_FAILURE() << "ESC at the end";
        break;
      }
      const char command = b[++i];
      switch (command) {
      case '@':
        twelve = condensed = bold = false;
        break;
      case '2':
      case 'P':
      case 'M':
      case 'E':
      case 'F':
      case '4':
      case '5':
        if (command == 'P' || command == 'M') twelve = command == 'M';
        if (command == 'E' || command == 'F') bold = command == 'E';
        break;
      case 'C':
        ++i; // page length in lines
        break;
      case '$':
        if (i + 2 >= b.size()) {
          ADD_FAILURE() << "ESC $ cut short";
          return runs;
        }
        position =
            (static_cast<unsigned char>(b[i + 1]) + 256 * static_cast<unsigned char>(b[i + 2])) * 4;
        i += 2;
        break;
      default:
        ADD_FAILURE() << "unknown command ESC " << static_cast<int>(command) << " at byte " << i;
        return runs;
      }
      newRun = true;
      continue;
    }
    switch (c) {
    case 0x0F:
      condensed = true;
      newRun = true;
      continue;
    case 0x12:
      condensed = false;
      newRun = true;
      continue;
    case '\r':
      position = 0;
      newRun = true;
      continue;
    case '\n':
      ++row;
      newRun = true;
      continue;
    case '\f':
      ++page;
      row = 1;
      position = 0;
      newRun = true;
      continue;
    default:
      break;
    }
    if (c < 0x20) {
      ADD_FAILURE() << "unknown control byte " << static_cast<int>(c) << " at byte " << i;
      return runs;
    }
    if (newRun) runs.push_back({page, row, position, width(), bold, {}});
    newRun = false;
    runs.back().text += static_cast<char>(c);
    position += width();
  }
  return runs;
}

std::vector<PrintedRun> runsWith(const std::vector<PrintedRun>& runs, std::string_view part) {
  std::vector<PrintedRun> out;
  for (const PrintedRun& r : runs)
    if (r.text.find(part) != std::string::npos) out.push_back(r);
  return out;
}

} // namespace fvtest
