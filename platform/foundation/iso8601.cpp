#include "platform/foundation/iso8601.hpp"

#include <charconv>
#include <cstdio>

namespace quorbelui::foundation {

using namespace std::chrono;

Timestamp floorToSecond(system_clock::time_point instant) { return floor<seconds>(instant); }

Timestamp currentTimestamp() { return floorToSecond(system_clock::now()); }

std::string formatIso8601(Timestamp instant) {
  sys_days day = floor<days>(instant);
  year_month_day date{day};
  hh_mm_ss<seconds> time{instant - day};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<long>(time.hours().count()), static_cast<long>(time.minutes().count()),
                static_cast<long>(time.seconds().count()));
  return buffer;
}

std::string formatIso8601Milliseconds(sys_time<milliseconds> instant) {
  Timestamp second = floor<seconds>(instant);
  std::string text = formatIso8601(second);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03ld", static_cast<long>((instant - second).count()));
  text.insert(text.size() - 1, fraction);
  return text;
}

namespace {
bool readDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  for (std::size_t i = at; i < at + count; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  auto result = std::from_chars(text.data() + at, text.data() + at + count, out);
  return result.ec == std::errc();
}
}  // namespace

std::optional<Timestamp> parseIso8601(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SSZ
  if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
      text[19] != 'Z')
    return std::nullopt;
  int y, mo, d, h, mi, s;
  if (!readDigits(text, 0, 4, y) || !readDigits(text, 5, 2, mo) || !readDigits(text, 8, 2, d) ||
      !readDigits(text, 11, 2, h) || !readDigits(text, 14, 2, mi) || !readDigits(text, 17, 2, s))
    return std::nullopt;
  year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace quorbelui::foundation
