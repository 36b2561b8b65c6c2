// Feeds arbitrary bytes to the scenario parser as a scenario file, then reads every word of every
// line the way commands do (numbers, whole numbers). Nothing may crash, hang, leak or trip a
// sanitizer; a line that cannot be split must come back with its error.
#include "app/ScenarioArgs.h"
#include "app/ScenarioFailure.h"
#include "app/ScenarioParser.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const fg::ScenarioLine& line : fg::ScenarioParser::parse(text)) {
        if (line.words.empty() && line.error.empty()) {
            __builtin_trap(); // a line is listed only for its words or its error
        }
        const fg::ScenarioArgs args(std::span<const fg::ScenarioWord>(line.words), "fuzz");
        for (std::size_t i = 0; i < args.size(); ++i) {
            try {
                (void)args.number(i);
            } catch (const fg::ScenarioFailure&) {
            }
            try {
                (void)args.integer(i);
            } catch (const fg::ScenarioFailure&) {
            }
        }
    }
    return 0;
}
