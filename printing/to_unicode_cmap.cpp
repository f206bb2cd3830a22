/*
 * Parses the bfchar and bfrange sections of a ToUnicode CMap into destinations, each remembering
 * where its hex string sits in the map's text, then rewrites only the destinations whose
 * characters change. Tokens cuts the PostScript into hex strings, array brackets and bare words,
 * stepping over comments, literal strings and dictionary brackets. Sections drives it, checking
 * counts and code shapes, and throws Unreadable at the first break it meets. mend_to_unicode_cmap
 * first gathers every character string the map names, so that mended can leave a radical alone
 * when its ideograph is taken. It then splices each replacement between untouched stretches of the
 * original text, in reading order.
 */
#include "printing/to_unicode_cmap.h"

#include "printing/radical_ideograph_table.h"

#include <QList>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// equivalent_ideograph binary-searches the table by radical, so a table out of order stops the
// build instead of silently missing lookups.
static_assert(std::ranges::is_sorted(radical_ideograph_table, {}, &RadicalIdeograph::radical));

// The characters a glyph stands for, in UTF-16 as the map writes them.
using Units = std::u16string;

// Only hex strings, array brackets and bare words matter to the sections. Names, literal strings,
// dictionary brackets and other delimiters all come back as other, so they may stand between
// sections but never count as an entry.
enum class TokenKind { hex, open_array, close_array, word, other };

struct Token {
    TokenKind kind = TokenKind::other;
    qsizetype begin = 0; // where it stands in the map's text
    qsizetype end = 0;
    QByteArray bytes; // a hex string's bytes, a word's letters
};

// Thrown from deep in tokenizing or section reading, and caught only in mend_to_unicode_cmap,
// which turns it into the unreadable outcome carrying this reason.
struct Unreadable {
    QString reason;
};

// The offset leads the message: a failure at offset 120 gives a reason starting "byte 120: ".
[[noreturn]] void unreadable(qsizetype at, const char* what) {
    throw Unreadable{QStringLiteral("byte %1: %2").arg(at).arg(QLatin1String(what))};
}

bool is_white(char c) {
    return c == '\0' || c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

// strchr would match the string's terminating NUL when c is '\0', so NUL is ruled out first;
// is_white counts it as white instead.
bool is_delimiter(char c) {
    return c != '\0' && std::strchr("()<>[]{}/%", c) != nullptr;
}

// -1 marks a byte that is not a hex digit, which hex_string reports as unreadable.
int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The CMap's PostScript, cut into tokens: enough of it to find the mapping sections, and to
// step over strings and comments that might hold their keywords.
class Tokens {
  public:
    // Keeps a reference, so the text must outlive the Tokens.
    explicit Tokens(const QByteArray& text) : text_(text) {}

    // '<<' and '>>' are tested before a single '<', so a dictionary's opening is never read as a
    // hex string. A '/name' runs up to the next white or delimiter byte.
    std::optional<Token> next() {
        skip_space();
        if (at_ >= text_.size())
            return std::nullopt;
        const qsizetype begin = at_;
        const char c = text_[at_];
        if (c == '(')
            return literal_string(begin);
        if (c == '<' && at_ + 1 < text_.size() && text_[at_ + 1] == '<')
            return token(TokenKind::other, begin, begin + 2);
        if (c == '<')
            return hex_string(begin);
        if (c == '>' && at_ + 1 < text_.size() && text_[at_ + 1] == '>')
            return token(TokenKind::other, begin, begin + 2);
        if (c == '[')
            return token(TokenKind::open_array, begin, begin + 1);
        if (c == ']')
            return token(TokenKind::close_array, begin, begin + 1);
        if (c == '/')
            return token(TokenKind::other, begin, regular_end(begin + 1));
        if (is_delimiter(c))
            return token(TokenKind::other, begin, begin + 1);
        // Anything else, such as a count or a keyword like beginbfchar, is a word whose letters
        // are kept for comparison.
        Token word = token(TokenKind::word, begin, regular_end(begin));
        word.bytes = text_.sliced(begin, word.end - begin);
        return word;
    }

  private:
    // A '%' comment runs to the end of its line; the newline is then skipped as white space on the
    // next turn of the loop.
    void skip_space() {
        while (at_ < text_.size()) {
            if (text_[at_] == '%') {
                while (at_ < text_.size() && text_[at_] != '\n' && text_[at_] != '\r')
                    ++at_;
            } else if (is_white(text_[at_])) {
                ++at_;
            } else {
                return;
            }
        }
    }

    qsizetype regular_end(qsizetype from) const {
        while (from < text_.size() && !is_white(text_[from]) && !is_delimiter(text_[from]))
            ++from;
        return from;
    }

    // Moves the cursor past the token. Its bytes stay empty; only hex strings and words fill them
    // in.
    Token token(TokenKind kind, qsizetype begin, qsizetype end) {
        at_ = end;
        return Token{kind, begin, end, {}};
    }

    // Nested brackets pair up; a backslash hides the byte after it.
    Token literal_string(qsizetype begin) {
        // depth counts the opening '(' itself, so "(a(b)c)" ends at its last ')', where depth
        // falls back to 0. An unclosed string reaches the end of the text and throws.
        int depth = 0;
        for (qsizetype i = begin; i < text_.size(); ++i) {
            if (text_[i] == '\\')
                ++i;
            else if (text_[i] == '(')
                ++depth;
            else if (text_[i] == ')' && --depth == 0)
                return token(TokenKind::other, begin, i + 1);
        }
        unreadable(begin, "a string without its end");
    }

    // White space inside is skipped, and digits pair high then low, so <0 04F> gives the bytes
    // 0x00 0x4F. An odd digit count or a non-hex byte throws rather than being padded or dropped.
    Token hex_string(qsizetype begin) {
        Token hex{TokenKind::hex, begin, 0, {}};
        int digits = 0;
        int high = 0;
        for (qsizetype i = begin + 1; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '>') {
                if (digits % 2 != 0)
                    unreadable(begin, "a hex string of an odd number of digits");
                // The cursor is set by hand here because this token is not built through token().
                hex.end = at_ = i + 1;
                return hex;
            }
            if (is_white(c))
                continue;
            const int value = hex_digit(c);
            if (value < 0)
                unreadable(i, "a hex string holding other than hex digits");
            if (digits++ % 2 == 0)
                high = value;
            else
                hex.bytes.append(char(high << 4 | value));
        }
        unreadable(begin, "a hex string without its end");
    }

    const QByteArray& text_;
    qsizetype at_ = 0;
};

// Where the map names a glyph's characters, and what it names: one code's (a bfchar entry, an
// element of a range's array), or the first of a range's codes, each of the others reading one
// more in its last unit.
struct Destination {
    // The byte span of the destination's hex string in the map, which the mend replaces whole.
    qsizetype begin = 0;
    qsizetype end = 0;
    Units first;
    // How many consecutive codes share this destination: 1 for a bfchar entry or an array element.
    int codes = 1;

    // Only the last UTF-16 unit moves, so a range starting at <0041> gives <0043> for k = 2. add
    // has already refused an empty first, and any last unit that would pass 0xFFFF for the range's
    // codes.
    Units at(int k) const {
        Units units = first;
        units.back() = char16_t(units.back() + k);
        return units;
    }
};

// The sections' entries, as they are read.
class Sections {
  public:
    explicit Sections(const QByteArray& text) : tokens_(text) {}

    // The token just before each section keyword is kept, because a section's count comes before
    // beginbfchar or beginbfrange. previous is cleared after each section so that a section
    // directly after another cannot borrow the first one's count.
    std::vector<Destination> read() {
        std::optional<Token> previous;
        while (std::optional<Token> token = tokens_.next()) {
            if (token->kind == TokenKind::word) {
                if (token->bytes == "beginbfchar" || token->bytes == "beginbfrange") {
                    read_section(*token, previous);
                    previous.reset();
                    continue;
                }
                if (token->bytes == "endbfchar" || token->bytes == "endbfrange")
                    unreadable(token->begin, "a section's end without its beginning");
                if (token->bytes == "usecmap")
                    unreadable(token->begin, "a map that reads another (usecmap)");
            }
            previous = std::move(token);
        }
        return std::move(destinations_);
    }

  private:
    // Inside a section, running out of tokens means the end keyword is missing. after names the
    // offset the report points at.
    Token next(qsizetype after) {
        std::optional<Token> token = tokens_.next();
        if (!token)
            unreadable(after, "a section without its end");
        return std::move(*token);
    }

    Token next_hex(qsizetype after) {
        Token token = next(after);
        if (token.kind != TokenKind::hex)
            unreadable(token.begin, "a section's entry that is not a hex string");
        return token;
    }

    // The count must be a bare decimal word of at most nine digits, so toInt cannot overflow. It
    // is compared with the number of entries read before the matching end keyword.
    void read_section(const Token& begin, const std::optional<Token>& count) {
        const bool ranges = begin.bytes == "beginbfrange";
        const bool counted =
            count && count->kind == TokenKind::word && count->bytes.size() <= 9 &&
            std::ranges::all_of(count->bytes, [](char c) { return c >= '0' && c <= '9'; });
        if (!counted)
            unreadable(begin.begin, "a section without its count before it");
        const int expected = count->bytes.toInt();
        const QByteArray end = ranges ? "endbfrange" : "endbfchar";
        int entries = 0;
        // Each turn reads one whole entry, its source code and everything read_char or read_range
        // takes after it, so entries counts entries, not tokens.
        for (Token token = next(begin.end);; token = next(token.end), ++entries) {
            if (token.kind == TokenKind::word && token.bytes == end)
                break;
            if (token.kind != TokenKind::hex)
                unreadable(token.begin, "a section's entry that is not a hex string");
            if (ranges)
                read_range(token);
            else
                read_char(token);
        }
        if (entries != expected)
            unreadable(begin.begin, "a section whose count is not its number of entries");
    }

    void read_char(const Token& source) {
        check_code(source);
        add(next_hex(source.end), 1);
    }

    // A range's codes may differ only in their last byte: <1A00> to <1A05> gives six codes. A
    // range that ends before it begins is refused. So is a target that is neither a hex string nor
    // an array of exactly that many hex strings.
    void read_range(const Token& low) {
        const Token high = next_hex(low.end);
        check_code(low);
        check_code(high);
        if (low.bytes.size() != high.bytes.size() || low.bytes.chopped(1) != high.bytes.chopped(1))
            unreadable(low.begin, "a range over more than the last byte of its codes");
        // Read as unsigned, so last bytes above 0x7F do not turn negative.
        const int codes = quint8(high.bytes.back()) - quint8(low.bytes.back()) + 1;
        if (codes < 1)
            unreadable(low.begin, "a range that ends before it begins");
        const Token target = next(high.end);
        if (target.kind == TokenKind::hex) {
            add(target, codes);
            return;
        }
        if (target.kind != TokenKind::open_array)
            unreadable(target.begin, "a range to neither characters nor an array");
        int elements = 0;
        for (Token element = next(target.end); element.kind != TokenKind::close_array;
             element = next(element.end), ++elements) {
            if (element.kind != TokenKind::hex)
                unreadable(element.begin, "an array holding other than hex strings");
            add(element, 1);
        }
        if (elements != codes)
            unreadable(target.begin, "an array not as long as its range");
    }

    // Source codes are checked only for their length; their values are never kept, since the mend
    // rewrites destinations alone.
    static void check_code(const Token& code) {
        if (code.bytes.isEmpty() || code.bytes.size() > 4)
            unreadable(code.begin, "a code of other than one to four bytes");
    }

    // Packs the target's bytes in big-endian pairs into UTF-16 units, so <00410042> gives u"AB".
    // The range check keeps at() from wrapping the last unit: a start of <FFFE> over three codes
    // would need 0x10000, so it throws.
    void add(const Token& target, int codes) {
        if (target.bytes.isEmpty() || target.bytes.size() % 2 != 0)
            unreadable(target.begin, "characters that are not whole UTF-16 units");
        Destination destination{target.begin, target.end, {}, codes};
        for (qsizetype i = 0; i < target.bytes.size(); i += 2)
            destination.first +=
                char16_t(quint8(target.bytes[i]) << 8 | quint8(target.bytes[i + 1]));
        if (destination.first.back() + codes - 1 > 0xFFFF)
            unreadable(target.begin, "a range whose characters run past 0xFFFF");
        destinations_.push_back(std::move(destination));
    }

    Tokens tokens_;
    std::vector<Destination> destinations_;
};

using Readings = std::unordered_set<Units>;

// A code point past the BMP becomes a surrogate pair: 0x20000 gives 0xD840 0xDC00.
Units utf16(char32_t code_point) {
    if (code_point < 0x10000)
        return Units(1, char16_t(code_point));
    code_point -= 0x10000;
    return {char16_t(0xD800 + (code_point >> 10)), char16_t(0xDC00 + (code_point & 0x3FF))};
}

// Each unit becomes its equivalent ideograph, unless it has none (0). It also stays as it is when
// the map already names that ideograph alone as some glyph's characters, because the font then
// draws the two apart.
Units mended(const Units& characters, const Readings& readings) {
    Units out;
    for (const char16_t unit : characters) {
        const char32_t ideograph = equivalent_ideograph(unit);
        const Units as_ideograph = utf16(ideograph);
        out += ideograph == 0 || readings.contains(as_ideograph) ? Units(1, unit) : as_ideograph;
    }
    return out;
}

// Each unit becomes four upper-case hex digits, so 0x4F is written as <004F>.
QByteArray hex_text(const Units& units) {
    QByteArray hex = "<";
    for (const char16_t unit : units)
        hex += QByteArray::number(unit, 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// What replaces a destination whose characters change: its own characters, mended, or for a
// range that counts up, an array of every code's.
std::optional<QByteArray> replacement(const Destination& destination, const Readings& readings) {
    QList<QByteArray> strings;
    bool changed = false;
    // A single changed code is enough to rewrite the destination, and then every code's characters
    // are written, changed or not.
    for (int k = 0; k < destination.codes; ++k) {
        const Units characters = destination.at(k);
        const Units new_characters = mended(characters, readings);
        changed = changed || new_characters != characters;
        strings << hex_text(new_characters);
    }
    if (!changed)
        return std::nullopt;
    // A range of several codes becomes an array because mended characters no longer count up by
    // one in the last unit. Two codes give "[<...> <...>]".
    return destination.codes == 1 ? strings.front() : '[' + strings.join(' ') + ']';
}

} // namespace

// A hit needs an exact match after lower_bound, so a code point that falls between two radicals,
// or past the last one, gives 0.
char32_t equivalent_ideograph(char32_t radical) {
    const auto found =
        std::ranges::lower_bound(radical_ideograph_table, radical, {}, &RadicalIdeograph::radical);
    return found != std::ranges::end(radical_ideograph_table) && found->radical == radical
               ? found->ideograph
               : 0;
}

// An unreadable map returns at once, with no text and the reason.
MendedCmap mend_to_unicode_cmap(const QByteArray& cmap) {
    std::vector<Destination> destinations;
    try {
        destinations = Sections(cmap).read();
    } catch (const Unreadable& error) {
        return {MendedCmap::Outcome::unreadable, {}, error.reason};
    }
    // Every character string of every code is gathered before any mending, so mended checks
    // against the whole map and not only against the entries read so far.
    Readings readings;
    for (const Destination& destination : destinations)
        for (int k = 0; k < destination.codes; ++k)
            readings.insert(destination.at(k));

    // text copies the original bytes up to each changed destination, then its replacement, and
    // resumes after the destination's span. Destinations come in reading order with spans that do
    // not overlap, so copied only moves forward.
    QByteArray text;
    qsizetype copied = 0;
    bool changed = false;
    for (const Destination& destination : destinations) {
        if (const std::optional<QByteArray> new_text = replacement(destination, readings)) {
            text += QByteArrayView(cmap).sliced(copied, destination.begin - copied);
            text += *new_text;
            copied = destination.end;
            changed = true;
        }
    }
    // With nothing changed, the default result is returned: unchanged, with empty text and no copy
    // made.
    if (!changed)
        return {};
    text += QByteArrayView(cmap).sliced(copied);
    return {MendedCmap::Outcome::mended, text, {}};
}
