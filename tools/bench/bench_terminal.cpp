/*
 * Reshapes a Markdown table for reading on a terminal and shows progress while the bench runs.
 * formattedResults picks the form: the Markdown untouched, alignedTable or fittedTable, and the
 * last two both parse the text with tableOf and print from its cells. The parse makes the rows as
 * wide as the header, which lets both index cells by column without checks. BenchProgress is
 * separate and keeps the length of the line it last drew, so that the next one can cover it.
 */
#include "bench_terminal.h"

#include <algorithm>
#include <sstream>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The cells of a Markdown table line, trimmed.
std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    // Dropping the leading pipe avoids an empty first cell, and the closing pipe ends the last
    // cell without starting another: "| a | b |" gives "a" and "b".
    std::istringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        const std::size_t first = cell.find_first_not_of(' ');
        const std::size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

struct Table {
    std::vector<std::string> header;
    std::vector<bool> right;  // right-aligned, as the rule's "---:" says
    std::vector<std::vector<std::string>> rows;
    std::string before;  // the lines before the table
    std::string after;   // and after it
};

// Reads the lines through a small state machine. Only the first table is parsed: once a line
// without a leading pipe ends it, later lines go to `after`, even those that begin with a pipe.
Table tableOf(const std::string& markdown) {
    Table table;
    int part = 0;  // 0 before, 1 header, 2 rule, 3 rows, 4 after
    for (const std::string& line : linesOf(markdown)) {
        const bool row = line.rfind("|", 0) == 0;
        if (part == 0 && row) {
            part = 1;
        } else if (part == 3 && !row) {
            part = 4;
        }
        switch (part) {
            case 0:
                table.before += line + "\n";
                break;
            case 1:
                table.header = cellsOf(line);
                part = 2;
                break;
            case 2:
                for (const std::string& rule : cellsOf(line)) {
                    table.right.push_back(!rule.empty() && rule.back() == ':');
                }
                part = 3;
                break;
            case 3:
                table.rows.push_back(cellsOf(line));
                break;
            default:
                table.after += line + "\n";
                break;
        }
    }
    // Short rows gain empty cells and long ones lose the extra, so row[c] is valid for each header
    // column.
    table.right.resize(table.header.size(), false);
    for (auto& row : table.rows) {
        row.resize(table.header.size());
    }
    return table;
}

int columnOf(const Table& table, const std::string& name) {
    const auto at = std::find(table.header.begin(), table.header.end(), name);
    return at == table.header.end() ? -1 : static_cast<int>(at - table.header.begin());
}

std::string padded(const std::string& text, std::size_t width, bool right) {
    if (text.size() >= width) {
        return text;
    }
    const std::string fill(width - text.size(), ' ');
    return right ? fill + text : text + fill;
}

std::string trimmedRight(std::string line) {
    // On a line of spaces alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// A column of the fitted table: the Markdown column it shows, its heading in two lines, and its
// width, the space before it included.
struct FittedColumn {
    const char* source;
    const char* top;
    const char* bottom;
    std::size_t width;
};

// A source must equal the Markdown heading exactly, or its column is left out. The widths decide
// the room for labels: the six columns kept in the main table take 9 + 9 + 11 + 8 + 9 + 10 = 56 of
// 79 characters and leave 23.
const FittedColumn FITTED_COLUMNS[] = {
    {"frame ms (median)", "frame", "ms", 9},
    {"offscreen pass ms (median)", "pass", "ms", 9},
    {"GPU frame ms (median)", "GPU frame", "ms", 11},
    {"FPS", "", "FPS", 8},
    {"cost vs MSAA off", "cost vs", "MSAA off", 9},
    {"edge error (levels)", "edge err", "(levels)", 10},
    {"edge pixels off > 16", "edge px", "off > 16", 9},
    {"image error (levels)", "image err", "(levels)", 10},
    {"image pixels off > 16", "image px", "off > 16", 9},
};

// The fitted table keeps these of the main table's columns, and all of the quality table's.
bool keptInMainTable(const FittedColumn& column) {
    const std::string source = column.source;
    return source != "edge pixels off > 16" && source != "image error (levels)" &&
           source != "image pixels off > 16";
}

}  // namespace

bool isTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

std::string wrappedLines(const std::string& text, std::size_t width) {
    std::string out;
    for (const std::string& line : linesOf(text)) {
        if (line.size() <= width) {
            out += line + "\n";
            continue;
        }
        std::istringstream words(line);
        std::string current;
        for (std::string word; words >> word;) {
            if (!current.empty() && current.size() + 1 + word.size() > width) {
                out += current + "\n";
                current = "  ";
            }
            // A `current` of just two spaces marks a new continuation line, whose first word needs
            // no further space. At width 10, "alpha beta gamma" gives "alpha beta" and "  gamma".
            current += (current.empty() || current == "  " ? "" : " ") + word;
        }
        out += current + "\n";
    }
    return out;
}

std::string alignedTable(const std::string& markdown) {
    const Table table = tableOf(markdown);
    std::vector<std::size_t> widths(table.header.size());
    for (std::size_t c = 0; c < widths.size(); ++c) {
        widths[c] = table.header[c].size();
        for (const auto& row : table.rows) {
            widths[c] = std::max(widths[c], row[c].size());
        }
    }
    const auto line = [&](const std::vector<std::string>& cells) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            text += (c == 0 ? "" : "  ") + padded(cells[c], widths[c], table.right[c]);
        }
        return trimmedRight(text) + "\n";
    };
    std::string out = table.before + line(table.header);
    for (const auto& row : table.rows) {
        out += line(row);
    }
    return out + table.after;
}

std::string fittedTable(const std::string& markdown) {
    const Table table = tableOf(markdown);
    const int configuration = columnOf(table, "configuration");
    const int route = columnOf(table, "model route");
    const int samples = columnOf(table, "samples");
    std::vector<std::pair<FittedColumn, int>> columns;
    std::size_t figures = 0;
    for (const FittedColumn& column : FITTED_COLUMNS) {
        const int at = columnOf(table, column.source);
        // A table with no route column is taken as the quality table and keeps all its figures
        // listed in FITTED_COLUMNS.
        if (at >= 0 && (route < 0 || keptInMainTable(column))) {
            columns.emplace_back(column, at);
            figures += column.width;
        }
    }
    // One short of the full width, so that a full line does not reach the last column, where a
    // console may wrap.
    const std::size_t limit = TERMINAL_COLUMNS - 1;
    // Guards the unsigned subtraction, which would wrap to a huge width if the figures took more
    // than the whole line.
    const std::size_t labelWidth = figures < limit ? limit - figures : 0;
    std::string top(labelWidth, ' ');
    std::string bottom(labelWidth, ' ');
    for (const auto& column : columns) {
        top += padded(column.first.top, column.first.width, true);
        bottom += padded(column.first.bottom, column.first.width, true);
    }
    std::string out = table.before + trimmedRight(top) + "\n" + trimmedRight(bottom) + "\n";
    std::string heading;
    for (const auto& row : table.rows) {
        std::string name = configuration >= 0 ? row[configuration] : "";
        // A name such as "MSAA on (4 samples)" already gives its count.
        if (samples >= 0 && name.find("samples)") == std::string::npos) {
            name += ", " + row[samples] + (row[samples] == "1" ? " sample" : " samples");
        }
        std::string label = name;
        if (route >= 0 && row[route] != "-") {
            // The heading is printed only when the name changes, so rows of one configuration must
            // be adjacent to share it.
            if (name != heading) {
                out += name.substr(0, limit) + "\n";
                heading = name;
            }
            label = "  " + row[route];
        } else {
            heading.clear();
        }
        // A label too long for its space gets a line of its own, and the figures follow below.
        // Where 23 characters are left, "resolve alone (4 samples)" has 25 and is moved.
        if (label.size() > labelWidth) {
            out += label.substr(0, limit) + "\n";
            label.clear();
        }
        std::string line = padded(label, labelWidth, false);
        for (const auto& column : columns) {
            line += padded(row[column.second], column.first.width, true);
        }
        out += trimmedRight(line) + "\n";
    }
    out += "Medians; every column with --wide, --markdown or --csv FILE.\n";
    return out + wrappedLines(table.after, limit);
}

std::string formattedResults(const std::string& header, const std::string& markdown, TableForm form,
                             bool terminal) {
    if (form == TableForm::Markdown || (form == TableForm::ForOutput && !terminal)) {
        return header + markdown;
    }
    if (form == TableForm::Wide) {
        return header + alignedTable(markdown);
    }
    return wrappedLines(header, TERMINAL_COLUMNS - 1) + fittedTable(markdown);
}

std::string timeLeftText(double seconds) {
    // Rounding comes before the split into minutes, so 59.6 becomes 60 and reads "about 1 min 0 s
    // left".
    const long whole = seconds > 0 ? static_cast<long>(seconds + 0.5) : 0;
    std::string text = "about ";
    if (whole >= 60) {
        text += std::to_string(whole / 60) + " min ";
    }
    return text + std::to_string(whole % 60) + " s left";
}

void BenchProgress::step(const std::string& label, int done, int total) {
    if (!terminal_) {
        out_ << label << "\n";
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // The first step sets the start time and has nothing to estimate from; returning here also
    // keeps a `done` of 0 out of the division below.
    if (done == 0) {
        start_ = now;
        show(label);
        return;
    }
    const double elapsed = std::chrono::duration<double>(now - start_).count();
    // The mean time of a finished step times the steps left: 30 s for 3 of 12 gives 10 * 9 = 90,
    // shown as "about 1 min 30 s left".
    show(timeLeftText(elapsed / done * (total - done)) + " " + label);
}

void BenchProgress::note(const std::string& text) {
    if (terminal_) {
        show(text);
    } else {
        out_ << text << "\n";
    }
}

void BenchProgress::show(const std::string& text) {
    // Padded over what the last line showed; a carriage return and no line break keep it one
    // line, which no console needs an escape sequence for.
    const std::string line = text.substr(0, TERMINAL_COLUMNS - 1);
    // The padding wipes the tail of a longer previous line, and the second write leaves the cursor
    // right after the text.
    out_ << "\r" << padded(line, shown_, false) << "\r" << line << std::flush;
    shown_ = line.size();
}

void BenchProgress::clear() {
    // Off a terminal shown_ stays 0, so nothing is written; a repeated call, such as the
    // destructor's, does nothing either.
    if (shown_ > 0) {
        out_ << "\r" << std::string(shown_, ' ') << "\r" << std::flush;
        shown_ = 0;
    }
}
