#include "bench/floors.h"

#include "evaluation/arithmetic.h"
#include "evaluation/expression.h"
#include "support/random.h"
#include "support/text.h"
#include "worksheet/layout.h"

#include <QBrush>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QTableView>

#include <cstdint>
#include <optional>
#include <utility>

namespace floors {

namespace {

constexpr int give_up_after = 1000000;
constexpr unsigned bold = 1, centred = 2, read_only = 4, blue = 8, red = 16;

void append_digits(char16_t*& out, int value) {
    char16_t reversed[11];
    int n = 0;
    std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        reversed[n++] = static_cast<char16_t>(u'0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);
    if (value < 0)
        *out++ = u'-';
    while (n > 0)
        *out++ = reversed[--n];
}

QString question_text(std::initializer_list<int> operands, std::initializer_list<QChar> symbols) {
    char16_t buffer[40];
    char16_t* out = buffer;
    auto symbol = symbols.begin();
    for (const int operand : operands) {
        if (out != buffer)
            *out++ = (symbol++)->unicode();
        append_digits(out, operand);
    }
    *out++ = u'=';
    return QString(reinterpret_cast<const QChar*>(buffer), out - buffer);
}

bool is_product(QChar op) {
    return op == u'×' || op == u'÷';
}

// × and ÷ before + and -, left to right; a division must be exact with non-zero operands.
std::optional<std::int64_t> value_of(int a, QChar op1, int b, QChar op2, int c) {
    if (is_product(op2) && !is_product(op1)) {
        const auto right = combined(op2, b, c);
        return right ? combined(op1, a, *right) : std::nullopt;
    }
    const auto left = combined(op1, a, b);
    return left ? combined(op2, *left, c) : std::nullopt;
}

bool pair_kept(QChar op, int a, int b, const GenerationConditions& c) {
    if (is_product(op) && (a == 0 || b == 0))
        return false;
    const auto result = combined(op, a, b);
    return result && *result >= c.answer_low && *result <= c.answer_high;
}

} // namespace

QStringList pair_enumerate(const GenerationConditions& c, const QList<QChar>& operators) {
    QStringList pool;
    for (const QChar op : operators)
        for (std::int64_t a = c.operand_low; a <= c.operand_high; ++a)
            for (std::int64_t b = c.operand_low; b <= c.operand_high; ++b)
                if (pair_kept(op, int(a), int(b), c))
                    pool.append(question_text({int(a), int(b)}, {op}));
    return pool;
}

QStringList pair_sample(const GenerationConditions& c, const QList<QChar>& operators) {
    QStringList pool;
    const qsizetype n = operators.size();
    for (qsizetype i = 1; i <= n; ++i) {
        const QChar op = operators[i - 1];
        const bool larger_first = op == u'-' || op == u'÷';
        int fruitless = 0;
        do {
            int g = random_between(c.operand_low, c.operand_high);
            int h = random_between(c.operand_low, c.operand_high);
            if (larger_first && g < h)
                std::swap(g, h);
            if (pair_kept(op, g, h, c)) {
                pool.append(question_text({g, h}, {op}));
                fruitless = 0;
            } else if (++fruitless >= give_up_after) {
                break;
            }
        } while (pool.size() * (n - i + 1) < c.question_count);
    }
    return pool;
}

QStringList triple_sample(const GenerationConditions& c, const QList<QChar>& operators,
                          long long* attempts) {
    QStringList pool;
    const int n = static_cast<int>(operators.size());
    int fruitless = 0;
    long long drawn = 0;
    do {
        const int a = random_between(c.operand_low, c.operand_high);
        const int b = random_between(c.operand_low, c.operand_high);
        const int d = random_between(c.operand_low, c.operand_high);
        const QChar op1 = operators[random_between(1, n) - 1];
        const QChar op2 = operators[random_between(1, n) - 1];
        ++drawn;
        const auto value = value_of(a, op1, b, op2, d);
        if (value && *value >= 0 && *value >= c.answer_low && *value <= c.answer_high) {
            pool.append(question_text({a, b, d}, {op1, op2}));
            fruitless = 0;
        } else if (++fruitless >= give_up_after) {
            break;
        }
    } while (pool.size() < c.question_count);
    if (attempts)
        *attempts = drawn;
    return pool;
}

int plain_value(const QString& question) {
    int operands[3] = {0, 0, 0};
    QChar symbols[2];
    int n = 0;
    for (const QChar ch : question) {
        if (ch >= u'0' && ch <= u'9') {
            operands[n] = operands[n] * 10 + (ch.unicode() - u'0');
        } else if (ch != u'=' && n < 2) {
            symbols[n++] = ch;
        }
    }
    const auto value =
        n == 1 ? combined(symbols[0], operands[0], operands[1])
               : value_of(operands[0], symbols[0], operands[1], symbols[1], operands[2]);
    return value && *value >= INT32_MIN && *value <= INT32_MAX ? int(*value) : -1;
}

int BareSheet::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int BareSheet::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : sheet_columns;
}

QVariant BareSheet::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return cells_[std::size_t(index.row()) * 9 + std::size_t(index.column())].text;
}

void BareSheet::put_answer(int k, const QString& text) {
    const QuestionPlace place = question_place(k);
    at(place.row, place.answer_column).text = text;
}

const QString& BareSheet::text(int row, int column) const {
    return cells_[std::size_t(row) * 9 + std::size_t(column)].text;
}

void BareSheet::lay_out(QTableView& view, int count) {
    const int pages = pages_for(count);
    static const QString title = QStringLiteral("小学数学题题库");
    static const QString headings[3] = {QStringLiteral("序号"), QStringLiteral("题目"),
                                        QStringLiteral("答案")};
    const int rows = pages * page_rows;
    // The vector keeps its cells when the sheet shrinks, so a sheet that grows again reuses them.
    for (Cell& cell : cells_)
        cell = Cell{};
    if (cells_.size() < std::size_t(rows) * 9)
        cells_.resize(std::size_t(rows) * 9);
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    for (int page = 0; page < pages; ++page) {
        const int first = first_row_of_page(page);
        at(first, 0) = {title, bold | centred | read_only};
        for (int column = 0; column < sheet_columns; ++column)
            at(first + 1, column) = {headings[column % 3], centred | read_only};
    }
    for (int k = 1; k <= count; ++k) {
        const QuestionPlace place = question_place(k);
        at(place.row, place.number_column) = {QString::number(k), centred | read_only};
    }
    emit dataChanged(index(0, 0), index(rows_ - 1, sheet_columns - 1));
    // The view paints once, when its sizes and spans are all set.
    view.setUpdatesEnabled(false);
    view.clearSpans();
    const int widths[3] = {number_column_width, question_column_width, answer_column_width};
    for (int column = 0; column < sheet_columns; ++column)
        view.horizontalHeader()->resizeSection(column, widths[column % 3]);
    for (int page = 0; page < pages; ++page) {
        view.setSpan(first_row_of_page(page), 0, 1, sheet_columns);
        view.verticalHeader()->resizeSection(first_row_of_page(page), title_row_height);
    }
    view.setUpdatesEnabled(true);
}

void BareSheet::write_questions(const QStringList& texts) {
    for (int k = 1; k <= int(texts.size()); ++k) {
        const QuestionPlace place = question_place(k);
        at(place.row, place.question_column) = {texts[k - 1], centred | read_only};
    }
    emit dataChanged(index(0, 0), index(rows_ - 1, sheet_columns - 1));
}

void BareSheet::fill(QStringList pool, int count) {
    for (int k = 1; k <= count && !pool.isEmpty(); ++k) {
        const int picked = random_between(1, static_cast<int>(pool.size())) - 1;
        const QuestionPlace place = question_place(k);
        at(place.row, place.question_column) = {std::move(pool[picked]), centred | read_only};
        at(place.row, place.answer_column).format = centred;
        pool[picked] = std::move(pool.last());
        pool.removeLast();
    }
    emit dataChanged(index(0, 0), index(rows_ - 1, sheet_columns - 1));
}

void BareSheet::answer(int count, bool grading) {
    for (int k = 1; k <= count; ++k) {
        const QuestionPlace place = question_place(k);
        if (place.row >= rows_)
            break;
        const QString& question = at(place.row, place.question_column).text;
        if (question.isEmpty())
            continue;
        const int value = evaluate_expression(question, 2);
        Cell& answer = at(place.row, place.answer_column);
        if (grading) {
            const std::optional<int> typed = whole_number_value(answer.text);
            answer.format = (answer.format & ~red) | (typed && *typed == value ? 0 : red);
        } else {
            answer.text = QString::number(value);
            answer.format |= blue;
        }
    }
    emit dataChanged(index(0, 0), index(rows_ - 1, sheet_columns - 1));
}

int print_bare(const QTableView& view, QPrinter& printer, QPainter& painter) {
    const QAbstractItemModel& model = *view.model();
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double dots = printer.resolution() / 254.0; // a tenth of a millimetre
    double width = 0;
    for (int column = 0; column < sheet_columns; ++column)
        width += view.columnWidth(column);
    const double scale = (paper.width() - 80 * dots) / width;
    const double band = (paper.height() - 200 * dots) / scale;
    QFont title = view.font();
    title.setPixelSize(title_font_size);
    title.setBold(true);
    QFont body = view.font();
    body.setPixelSize(body_font_size);
    QFont footer = view.font();
    footer.setPixelSize(int(35 * dots));
    footer.setBold(true);
    int pages = 0;
    for (int first = 0; first < model.rowCount();) {
        if (pages > 0)
            printer.newPage();
        ++pages;
        painter.save();
        painter.translate(40 * dots, 100 * dots);
        painter.scale(scale, scale);
        double top = 0;
        int row = first;
        for (; row < model.rowCount() && (row == first || top + view.rowHeight(row) <= band);
             ++row) {
            const double height = view.rowHeight(row);
            const bool title_row = row % page_rows == title_row_in_page;
            painter.setFont(title_row ? title : body);
            double left = 0;
            for (int column = 0; column < (title_row ? 1 : sheet_columns); ++column) {
                const double cell_width = title_row ? width : view.columnWidth(column);
                const QRectF cell(left, top, cell_width, height);
                const QModelIndex index = model.index(row, column);
                painter.fillRect(cell, index.data(Qt::BackgroundRole).value<QBrush>());
                painter.setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
                painter.drawText(cell, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
                painter.setPen(Qt::black);
                painter.drawRect(cell);
                left += cell_width;
            }
            top += height;
        }
        first = row;
        painter.restore();
        painter.setFont(footer);
        painter.drawText(QRectF(0, paper.height() - 80 * dots, paper.width(), 60 * dots),
                         Qt::AlignCenter, QStringLiteral("第 %1 页").arg(pages));
    }
    return pages;
}

} // namespace floors
