/*
 * Splits scenario text into numbered lines of words. parse cuts at line breaks and hands each
 * piece to parseLine, a single left-to-right scan that ends at a comment or an open quote. Errors
 * are stored in the line and not thrown, so one bad line does not stop the rest.
 */
#include "app/ScenarioParser.h"

namespace fg {
namespace {

// Counting '\r' as space is what makes "\r\n" line ends work, since parse cuts at '\n' alone.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isSpace(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isSpace(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

} // namespace

ScenarioLine ScenarioParser::parseLine(std::string_view text, int number)
{
    ScenarioLine line;
    line.number = number;
    std::size_t i = 0;
    std::size_t end = text.size(); // where the comment starts, if any
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) {
            ++i;
        }
        if (i == text.size()) {
            break;
        }
        if (text[i] == '#') {
            end = i;
            break;
        }
        ScenarioWord word;
        while (i < text.size() && !isSpace(text[i])) {
            if (text[i] != '"') {
                word.text += text[i++];
                continue;
            }
            // Set even for an empty pair of quotes, so `""` still yields a word, with empty text.
            word.quoted = true;
            const std::size_t open = i++;
            bool closed = false;
            while (i < text.size()) {
                const char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) {
                    word.text += text[i++];
                } else if (c == '\\' && i < text.size() && text[i] == 'n') {
                    // Texts of several lines (captions, descriptions) fit on one scenario line.
                    word.text += '\n';
                    ++i;
                } else {
                    // A backslash before other characters is kept as it is: `\t` stays a backslash
                    // and a t.
                    word.text += c;
                }
            }
            if (!closed) {
                line.error = "the quote opened at column " + std::to_string(open + 1) + " is not closed";
                line.text = std::string(trim(text));
                line.words.clear();
                return line;
            }
        }
        line.words.push_back(std::move(word));
    }
    line.text = std::string(trim(text.substr(0, end)));
    return line;
}

std::vector<ScenarioLine> ScenarioParser::parse(std::string_view text)
{
    std::vector<ScenarioLine> lines;
    int number = 0;
    std::size_t start = 0;
    // `<=` also visits the empty piece after a final line break; `start` then becomes size + 1 and
    // ends the loop.
    while (start <= text.size()) {
        std::size_t newline = text.find('\n', start);
        if (newline == std::string_view::npos) {
            newline = text.size();
        }
        ++number;
        ScenarioLine line = parseLine(text.substr(start, newline - start), number);
        // Dropped lines have already been counted, so the numbers match the file.
        if (!line.words.empty() || !line.error.empty()) {
            lines.push_back(std::move(line));
        }
        start = newline + 1;
    }
    return lines;
}

} // namespace fg
