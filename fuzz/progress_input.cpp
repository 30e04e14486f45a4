// A progress file as the game meets it at start: every good line kept, each
// bad one skipped with a warning. What the reader kept must come back the
// same through the writer, without a warning, or a won level or a best time
// would change when the game rewrites the file at the next win.
#include "fuzz/fuzz_inputs.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress_file.h"

void run_progress_input(const uint8_t* bytes, size_t size) {
    std::vector<std::string> warnings;
    Progress_c first;
    first.parse(std::string_view(reinterpret_cast<const char*>(bytes), size), warnings);
    const std::string text = first.format();
    std::vector<std::string> again_warnings;
    Progress_c again;
    again.parse(text, again_warnings);
    if (!again_warnings.empty() || again.format() != text)
        std::abort();
}
