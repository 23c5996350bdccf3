#include "app/assistant/MarkdownLite.h"

#include <md4c.h>

#include <QUrl>

namespace qv::app::pages::assistant {
namespace {

bool isLineBreak(QChar c) {
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

// Horizontal white space only: a line holds no breaks any more.
bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

QString trimmedLine(const QString& line) {
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && isBlank(line[first])) ++first;
    while (last > first && isBlank(line[last - 1])) --last;
    return line.mid(first, last - first);
}

QString entityText(const QString& entity) {
    static const std::pair<const char*, char16_t> named[] = {
        {"&amp;", u'&'}, {"&lt;", u'<'}, {"&gt;", u'>'}, {"&quot;", u'"'}, {"&apos;", u'\''}, {"&nbsp;", 0x00a0},
    };
    for (const auto& [name, c] : named)
        if (entity == QLatin1String(name)) return QString(QChar(c));
    if (entity.startsWith(QLatin1String("&#")) && entity.endsWith(u';')) {
        const bool hex = entity.size() > 3 && (entity[2] == u'x' || entity[2] == u'X');
        bool ok = false;
        const uint code = entity.mid(hex ? 3 : 2, entity.size() - (hex ? 4 : 3)).toUInt(&ok, hex ? 16 : 10);
        if (ok && code > 0 && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff)) {
            const char32_t wide = code;
            return QString::fromUcs4(&wide, 1);
        }
        return QString(QChar(0xfffd));
    }
    return entity;  // an entity md4c knows and we do not: shown as written
}

// What md4c found in one line: whether it stayed one paragraph, and the text
// with its spans.
struct Walk {
    StyledText out;
    int blocks = 0;
    bool onlyParagraph = true;
    int strong = 0;
    int emphasis = 0;
    int code = 0;
    int strike = 0;
    int image = 0;
    QString link;
    std::vector<QString> links;

    void append(const QString& piece) {
        if (piece.isEmpty()) return;
        InlineSpan span{static_cast<int>(out.text.size()),
                        static_cast<int>(piece.size()),
                        strong > 0,
                        emphasis > 0,
                        code > 0,
                        strike > 0,
                        links.empty() ? QString() : links.back()};
        out.text += piece;
        const bool styled = span.strong || span.emphasis || span.code || span.strike || !span.link.isEmpty();
        if (!styled) return;
        if (!out.spans.empty()) {
            InlineSpan& last = out.spans.back();
            if (last.start + last.length == span.start && last.strong == span.strong &&
                last.emphasis == span.emphasis && last.code == span.code && last.strike == span.strike &&
                last.link == span.link) {
                last.length += span.length;
                return;
            }
        }
        out.spans.push_back(span);
    }
};

QString attributeText(const MD_ATTRIBUTE& attribute) {
    QString text;
    if (!attribute.text) return text;
    for (int i = 0; attribute.substr_offsets[i] < attribute.size; ++i) {
        const auto begin = attribute.substr_offsets[i];
        const auto end = attribute.substr_offsets[i + 1];
        const QString piece = QString::fromUtf8(attribute.text + begin, static_cast<qsizetype>(end - begin));
        text += attribute.substr_types[i] == MD_TEXT_ENTITY ? entityText(piece) : piece;
    }
    return text;
}

int enterBlock(MD_BLOCKTYPE type, void*, void* data) {
    auto* walk = static_cast<Walk*>(data);
    if (type == MD_BLOCK_DOC) return 0;
    ++walk->blocks;
    if (type != MD_BLOCK_P) walk->onlyParagraph = false;
    return 0;
}

int leaveBlock(MD_BLOCKTYPE, void*, void*) { return 0; }

int enterSpan(MD_SPANTYPE type, void* detail, void* data) {
    auto* walk = static_cast<Walk*>(data);
    switch (type) {
        case MD_SPAN_STRONG:
            ++walk->strong;
            break;
        case MD_SPAN_EM:
            ++walk->emphasis;
            break;
        case MD_SPAN_CODE:
            ++walk->code;
            break;
        case MD_SPAN_DEL:
            ++walk->strike;
            break;
        case MD_SPAN_A:
            walk->links.push_back(attributeText(static_cast<MD_SPAN_A_DETAIL*>(detail)->href));
            break;
        case MD_SPAN_IMG:
            ++walk->image;
            break;  // its description is drawn as text, never the picture
        default:
            break;
    }
    return 0;
}

int leaveSpan(MD_SPANTYPE type, void*, void* data) {
    auto* walk = static_cast<Walk*>(data);
    switch (type) {
        case MD_SPAN_STRONG:
            --walk->strong;
            break;
        case MD_SPAN_EM:
            --walk->emphasis;
            break;
        case MD_SPAN_CODE:
            --walk->code;
            break;
        case MD_SPAN_DEL:
            --walk->strike;
            break;
        case MD_SPAN_A:
            if (!walk->links.empty()) walk->links.pop_back();
            break;
        case MD_SPAN_IMG:
            --walk->image;
            break;
        default:
            break;
    }
    return 0;
}

int onText(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* data) {
    auto* walk = static_cast<Walk*>(data);
    const QString piece = QString::fromUtf8(text, static_cast<qsizetype>(size));
    switch (type) {
        case MD_TEXT_ENTITY:
            walk->append(entityText(piece));
            break;
        case MD_TEXT_NULLCHAR:
            walk->append(QString(QChar(0xfffd)));
            break;
        case MD_TEXT_BR:
        case MD_TEXT_SOFTBR:
            walk->append(QStringLiteral(" "));
            break;
        default:
            walk->append(piece);
            break;  // raw HTML (off by flag) and code are text as written
    }
    return 0;
}

std::optional<Walk> parse(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    Walk walk;
    MD_PARSER parser{};
    parser.abi_version = 0;
    parser.flags = MD_FLAG_NOHTML | MD_FLAG_NOINDENTEDCODEBLOCKS | MD_FLAG_STRIKETHROUGH;
    parser.enter_block = enterBlock;
    parser.leave_block = leaveBlock;
    parser.enter_span = enterSpan;
    parser.leave_span = leaveSpan;
    parser.text = onText;
    if (md_parse(bytes.constData(), static_cast<MD_SIZE>(bytes.size()), &parser, &walk) != 0) return std::nullopt;
    return walk;
}

bool isAsciiPunctuation(QChar c) { return c.unicode() < 128 && c.isPunct(); }

// The line with the character that would open a block (a heading's "#", a
// quote's ">", a list's "+" or "3.", a fence, a rule) escaped, so that md4c
// reads it as a paragraph and the character is drawn as written.
QString blockMarkerEscaped(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && text[at].isDigit()) ++at;
    if (at >= text.size() || !isAsciiPunctuation(text[at])) return {};
    return text.left(at) + u'\\' + text.mid(at);
}

}  // namespace

bool isWebLink(const QString& target) {
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

StyledText inlineText(const QString& text) {
    // md4c drops white space at the ends of a paragraph: it is kept here.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlank(text[first])) ++first;
    while (last > first && isBlank(text[last - 1])) --last;
    const QString lead = text.left(first);
    const QString core = text.mid(first, last - first);
    const QString trail = text.mid(last);
    if (core.isEmpty()) return {text, {}};

    std::optional<Walk> walk = parse(core);
    if (walk && !(walk->blocks == 1 && walk->onlyParagraph)) {
        const QString escaped = blockMarkerEscaped(core);
        walk = escaped.isEmpty() ? std::nullopt : parse(escaped);
        if (walk && !(walk->blocks == 1 && walk->onlyParagraph)) walk.reset();
    }
    if (!walk) return {text, {}};

    StyledText out;
    out.text = lead + walk->out.text + trail;
    for (InlineSpan span : walk->out.spans) {
        span.start += static_cast<int>(lead.size());
        out.spans.push_back(span);
    }
    return out;
}

std::optional<OrderedItem> orderedItem(const QString& trimmed) {
    qsizetype digits = 0;
    while (digits < trimmed.size()) {
        const QChar::Category category = trimmed[digits].category();
        if (category != QChar::Number_DecimalDigit && category != QChar::Number_Letter &&
            category != QChar::Number_Other)
            break;
        ++digits;
    }
    if (digits < 1 || digits > 2) return std::nullopt;
    if (trimmed.size() < digits + 2) return std::nullopt;
    const QChar close = trimmed[digits];
    if (close != u'.' && close != u')') return std::nullopt;
    if (trimmed[digits + 1] != u' ') return std::nullopt;
    return OrderedItem{trimmed.left(digits) + u'.', trimmed.mid(digits + 2)};
}

MarkdownBlock markdownBlock(int index, const QString& line) {
    const QString trimmed = trimmedLine(line);
    if (trimmed.isEmpty()) return {MarkdownBlock::Kind::gap, index, {}, {}};
    static const QString prefixes[] = {QStringLiteral("- "), QStringLiteral("* "), QStringLiteral("\u2022 "),
                                       QStringLiteral("\u2013 ")};
    for (const QString& prefix : prefixes)
        if (trimmed.startsWith(prefix))
            return {MarkdownBlock::Kind::bullet, index, QStringLiteral("\u2022"), inlineText(trimmed.mid(2))};
    if (auto item = orderedItem(trimmed))
        return {MarkdownBlock::Kind::bullet, index, item->marker, inlineText(item->text)};
    return {MarkdownBlock::Kind::line, index, {}, inlineText(trimmed)};
}

std::vector<MarkdownBlock> markdownBlocks(const QString& text) {
    std::vector<MarkdownBlock> blocks;
    qsizetype start = 0;
    int index = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineBreak(text[i])) continue;
        blocks.push_back(markdownBlock(index++, text.mid(start, i - start)));
        start = i + 1;
    }
    return blocks;
}

}  // namespace qv::app::pages::assistant
