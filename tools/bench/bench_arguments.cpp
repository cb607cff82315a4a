/*
 * Turns argv into a BenchCommandLine by looking each word up in one table, whose entry says how
 * the word is treated and which BenchOptions member receives its value. Words are applied from
 * left to right to a result that starts from the defaults, and the first request or bad argument
 * ends the reading. A refusal is built as a new result, so options read before it are not
 * returned. Nothing is printed here: the texts go back to the caller.
 */
#include "bench_arguments.h"

#include <algorithm>

namespace {

const char* const PROGRAM = "aacube-bench";

// One option of the bench: what value it takes and where that goes, or what it asks for.
// A Flag sets --quality-only, a Form the table's form; a None is a request.
enum class ValueKind { None, Count, File, Flag, Form };

struct OptionSpec {
    const char* name;
    ValueKind kind;
    int minimum;                      // of a Count
    int BenchOptions::*count;         // where a Count goes
    std::string BenchOptions::*file;  // where a File goes
    BenchRequest request;             // of a None: Help or Version
    TableForm form;                   // of a Form
};

// The pointer that matches the kind must be set, since readBenchArguments uses `count` of a Count
// and `file` of a File without a null check. Members that the kind does not use are fillers. Names
// are matched whole, which is why -h has an entry of its own.
const OptionSpec OPTIONS[] = {
    {"--frames", ValueKind::Count, 1, &BenchOptions::frames, nullptr, BenchRequest::Run,
     TableForm::ForOutput},
    {"--warmup", ValueKind::Count, 0, &BenchOptions::warmup, nullptr, BenchRequest::Run,
     TableForm::ForOutput},
    {"--csv", ValueKind::File, 0, nullptr, &BenchOptions::csvPath, BenchRequest::Run,
     TableForm::ForOutput},
    {"--quality-table", ValueKind::File, 0, nullptr, &BenchOptions::qualityTablePath,
     BenchRequest::Run, TableForm::ForOutput},
    {"--quality-only", ValueKind::Flag, 0, nullptr, nullptr, BenchRequest::Run,
     TableForm::ForOutput},
    {"--wide", ValueKind::Form, 0, nullptr, nullptr, BenchRequest::Run, TableForm::Wide},
    {"--markdown", ValueKind::Form, 0, nullptr, nullptr, BenchRequest::Run, TableForm::Markdown},
    {"--help", ValueKind::None, 0, nullptr, nullptr, BenchRequest::Help, TableForm::ForOutput},
    {"-h", ValueKind::None, 0, nullptr, nullptr, BenchRequest::Help, TableForm::ForOutput},
    {"--version", ValueKind::None, 0, nullptr, nullptr, BenchRequest::Version,
     TableForm::ForOutput},
};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string expectedValue(const OptionSpec& option) {
    if (option.kind == ValueKind::File) {
        return "a file name";
    }
    return "a whole number of at least " + std::to_string(option.minimum);
}

// The count in `text`, digits only, from the option's minimum to MAX_FRAME_COUNT; otherwise
// false with `error` saying why.
bool readCount(const OptionSpec& option, const std::string& text, int& count, std::string& error) {
    // find_first_not_of also gives npos for an empty string, so emptiness needs its own test. A
    // sign, a space or a decimal point fails here: "+5" and "-1" are refused.
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
        error =
            std::string(option.name) + " takes " + expectedValue(option) + ", not " + quoted(text);
        return false;
    }
    // Leading zeros aside, more digits than the largest count has is too large whatever they say.
    const std::string significant = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    const std::string largest = std::to_string(MAX_FRAME_COUNT);
    // Digit strings of equal length order as their numbers do, so "1000001" is refused and
    // "1000000" passes. Comparing before the conversion keeps std::stoi from throwing on a number
    // too large for int.
    if (significant.size() > largest.size() ||
        (significant.size() == largest.size() && significant > largest)) {
        error = std::string(option.name) + " takes a whole number of at most " + largest +
                ", not " + quoted(text);
        return false;
    }
    const int value = significant.empty() ? 0 : std::stoi(significant);
    if (value < option.minimum) {
        error =
            std::string(option.name) + " takes " + expectedValue(option) + ", not " + quoted(text);
        return false;
    }
    // Written only on success, so a refused text leaves the caller's count as it was.
    count = value;
    return true;
}

const OptionSpec* findOption(const std::string& name) {
    for (const OptionSpec& option : OPTIONS) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

BenchCommandLine refused(const std::string& error) {
    BenchCommandLine result;
    result.request = BenchRequest::Refused;
    result.error = std::string(PROGRAM) + ": " + error;
    return result;
}

}  // namespace

BenchCommandLine readBenchArguments(int argc, const char* const* argv) {
    BenchCommandLine result;
    BenchOptions& options = result.options;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string word = argv[i];
        // Catches an empty word and a lone "-" as well as plain words.
        if (word.size() < 2 || word[0] != '-') {
            return refused("unexpected argument " + quoted(word) + "; it takes options only");
        }
        // "--name=value" for a long option.
        const std::size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
        const std::string name = word.substr(0, equals);
        const OptionSpec* option = findOption(name);
        if (option == nullptr) {
            return refused("unknown option " + quoted(name));
        }
        const bool attached = equals != std::string::npos;
        const bool takesValue = option->kind == ValueKind::Count || option->kind == ValueKind::File;
        // Tested before requests are honoured, so "--help=x" is refused and does not ask for help.
        if (!takesValue && attached) {
            return refused(name + " takes no value, not " + quoted(word.substr(equals + 1)));
        }
        // Later words stay unread: "--help --bogus" asks for help, while "--bogus --help" is
        // refused.
        if (option->kind == ValueKind::None) {
            result.request = option->request;
            return result;
        }
        if (option->kind == ValueKind::Flag) {
            options.qualityOnly = true;
            continue;
        }
        if (option->kind == ValueKind::Form) {
            options.form = option->form;
            continue;
        }
        std::string value;
        if (attached) {
            value = word.substr(equals + 1);
        } else if (i + 1 < argc && argv[i + 1] != nullptr) {
            // The increment consumes the value so that the loop does not read it as an option. The
            // word is taken whatever it starts with: "--csv --wide" names a file "--wide".
            value = argv[++i];
        } else {
            return refused(name + " takes " + expectedValue(*option) + ", and none follows it");
        }
        std::string error;
        if (option->kind == ValueKind::Count) {
            if (!readCount(*option, value, options.*option->count, error)) {
                return refused(error);
            }
        } else if (value.empty()) {
            // An empty path in BenchOptions means no file, so "--csv=" is refused and cannot pass
            // for a file name.
            return refused(name + " takes " + expectedValue(*option) + ", not \"\"");
        } else {
            options.*option->file = value;
        }
    }
    return result;
}

std::string refusalText(const std::string& error) {
    return error + "\nsee " + PROGRAM + " --help\n";
}
