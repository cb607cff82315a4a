// The keys and mouse actions are listed three times: in the program's --help, in its manual page
// and in the README's "Using it" table. They must say the same, entry for entry. (The window's
// key list draws from the same table as --help.)
#include "support/child_process.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::string helpOutput() {
    return runToEnd(AACUBE_BINARY, {"--help"}).out;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::string::size_type at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The words only: markup of Markdown and roff, quotes and line breaks taken out.
std::string plain(std::string text) {
    for (const char* markup :
         {"\\fB", "\\fI", "\\fR", "\\fP", "\\(lq", "\\(rq", "\\&", "`", "\""}) {
        replaceAll(text, markup, "");
    }
    replaceAll(text, "\\-", "-");
    std::istringstream words(text);
    std::string word;
    std::string result;
    while (words >> word) {
        result += (result.empty() ? "" : " ") + word;
    }
    return result;
}

// Two-space-indented terms in a column, meanings wrapped beside them, under "Keys and mouse:".
Entries helpEntries(const std::string& help) {
    Entries entries;
    bool inside = false;
    for (const std::string& line : linesOf(help)) {
        if (line == "Keys and mouse:") {
            inside = true;
            continue;
        }
        if (!inside) {
            continue;
        }
        if (line.empty()) {
            break;
        }
        if (line.size() > 2 && line[2] != ' ') {
            const std::string::size_type gap = line.find("  ", 2);
            entries.emplace_back(line.substr(2, gap - 2),
                                 gap == std::string::npos ? "" : line.substr(gap));
        } else if (!entries.empty()) {
            entries.back().second += " " + line;
        }
    }
    return entries;
}

// The rows of the first table after "## Using it".
Entries readmeEntries(const std::string& readme) {
    Entries entries;
    bool inside = false;
    bool inTable = false;
    for (const std::string& line : linesOf(readme)) {
        if (line == "## Using it") {
            inside = true;
            continue;
        }
        if (!inside) {
            continue;
        }
        if (line.rfind("|", 0) != 0) {
            if (inTable) {
                break;
            }
            continue;
        }
        inTable = true;
        const std::string::size_type middle = line.find(" | ");
        const std::string term = line.substr(2, middle - 2);
        if (term == "input" || term.rfind("---", 0) == 0 || middle == std::string::npos) {
            continue;
        }
        std::string meaning = line.substr(middle + 3);
        meaning = meaning.substr(0, meaning.rfind(" |"));
        entries.emplace_back(term, meaning);
    }
    return entries;
}

// The .TP paragraphs of the page's KEYS AND MOUSE section: the tag line, then the text.
Entries manualEntries(const std::string& page) {
    Entries entries;
    bool inside = false;
    bool tagNext = false;
    for (const std::string& line : linesOf(page)) {
        if (line.rfind(".SH", 0) == 0) {
            if (inside) {
                break;
            }
            inside = line == ".SH KEYS AND MOUSE";
            continue;
        }
        if (!inside) {
            continue;
        }
        if (line == ".TP") {
            tagNext = true;
            continue;
        }
        // Font macros (.B, .I, .BR, ...) hold text too.
        std::string text = line;
        if (text.rfind(".", 0) == 0) {
            const std::string::size_type space = text.find(' ');
            text = space == std::string::npos ? "" : text.substr(space + 1);
        }
        if (tagNext) {
            entries.emplace_back(text, "");
            tagNext = false;
        } else if (!entries.empty()) {
            entries.back().second += " " + text;
        }
    }
    return entries;
}

Entries plainEntries(Entries entries) {
    for (auto& entry : entries) {
        entry.first = plain(entry.first);
        entry.second = plain(entry.second);
    }
    return entries;
}

std::string shown(const Entries& entries) {
    std::string text;
    for (const auto& entry : entries) {
        text += entry.first + " | " + entry.second + "\n";
    }
    return text;
}

TEST(Controls, HelpManualPageAndReadmeListTheSameKeys) {
    const Entries readme = plainEntries(readmeEntries(readFile(AACUBE_README)));
    const Entries help = plainEntries(helpEntries(helpOutput()));
    const Entries manual = plainEntries(manualEntries(readFile(AACUBE_MANUAL_PAGE)));
    // The thirteen inputs the program takes, whatever the wording.
    ASSERT_EQ(readme.size(), 13u) << shown(readme);
    const char* const inputs[] = {
        "SPACE",  "d or D", "p or P",  "l or L",     "+, - or =",        "k, K or middle button",
        "s or S", "r or R", "[ and ]", "h, H or F1", "left button drag", "right button drag",
        "ESC"};
    for (size_t i = 0; i < readme.size(); ++i) {
        EXPECT_EQ(readme[i].first, inputs[i]);
    }
    EXPECT_EQ(shown(help), shown(readme));
    EXPECT_EQ(shown(manual), shown(readme));
}

}  // namespace
