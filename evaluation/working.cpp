#include "evaluation/working.h"

#include <limits>

namespace {

using Value = std::optional<std::int64_t>;

bool is_product(QChar op) {
    return op == u'×' || op == u'÷';
}

// One operation, exact: nothing for a division by 0 or with a remainder, or a result beyond
// 64 bits. Unlike the two- and three-operand rules, 0 may be divided.
Value exact(QChar op, std::int64_t left, std::int64_t right) {
    std::int64_t result = 0;
    switch (op.unicode()) {
    case u'+':
        return __builtin_add_overflow(left, right, &result) ? Value() : Value(result);
    case u'-':
        return __builtin_sub_overflow(left, right, &result) ? Value() : Value(result);
    case u'×':
        return __builtin_mul_overflow(left, right, &result) ? Value() : Value(result);
    case u'÷':
        if (right == 0 || (right == -1 && left == std::numeric_limits<std::int64_t>::min()) ||
            left % right != 0)
            return std::nullopt;
        return left / right;
    default:
        return std::nullopt;
    }
}

Value step(QChar op, std::int64_t left, std::int64_t right, Working& working) {
    const Value result = exact(op, left, right);
    if (result)
        working.add({op, left, right, *result});
    return result;
}

// n values joined by n - 1 operators, without brackets: each product is worked out as it comes,
// and added to the sum when the next "+" or "-" (or the end) closes it.
Value flat_value(const std::int64_t* values, const QChar* ops, int n, Working& working) {
    std::int64_t term = values[0];
    std::int64_t sum = 0;
    QChar sum_op; // the operator that joins the current term to the sum; none for the first term
    for (int i = 0; i + 1 < n; ++i) {
        if (is_product(ops[i])) {
            const Value product = step(ops[i], term, values[i + 1], working);
            if (!product)
                return std::nullopt;
            term = *product;
            continue;
        }
        if (sum_op.isNull()) {
            sum = term;
        } else {
            const Value joined = step(sum_op, sum, term, working);
            if (!joined)
                return std::nullopt;
            sum = *joined;
        }
        sum_op = ops[i];
        term = values[i + 1];
    }
    return sum_op.isNull() ? Value(term) : step(sum_op, sum, term, working);
}

// The operands and operators outside the brackets, the brackets standing as one operand of
// value inner.
struct Outside {
    std::array<std::int64_t, most_operands> values{};
    std::array<QChar, most_operands - 1> ops{};
    int count = 0;
};

Outside outside_of(const QuestionForm& form, std::int64_t inner) {
    Outside outside;
    for (int i = 0; i < form.open; ++i) {
        outside.values[outside.count] = form.operands[i];
        outside.ops[outside.count++] = form.operators[i];
    }
    outside.values[outside.count++] = inner;
    for (int i = form.close + 1; i < form.count; ++i) {
        outside.ops[outside.count - 1] = form.operators[i - 1];
        outside.values[outside.count++] = form.operands[i];
    }
    return outside;
}

Value inner_value(const QuestionForm& form, Working& working) {
    return flat_value(&form.operands[form.open], &form.operators[form.open],
                      form.close - form.open + 1, working);
}

// A run of values joined by "×" and "÷" only, worked out left to right.
Value product_value(const std::int64_t* values, const QChar* ops, int n) {
    Working ignored;
    return flat_value(values, ops, n, ignored);
}

// The x with first op x = result, within a product: unique unless first is 0 (for "×") or
// result is 0 (for "÷"), where any x or none would do.
Value undo_right(QChar op, std::int64_t first, std::int64_t result) {
    if (op == u'×')
        return first == 0 ? Value() : exact(u'÷', result, first);
    return result == 0 ? Value() : exact(u'÷', first, result);
}

// The x with x op last = result, within a product: unique unless last is 0.
Value undo_left(QChar op, std::int64_t last, std::int64_t result) {
    if (last == 0)
        return std::nullopt;
    return op == u'×' ? exact(u'÷', result, last) : exact(u'×', result, last);
}

// The value of item unknown of the product values[first..last] that makes the product target.
Value solve_product(const std::int64_t* values, const QChar* ops, int first, int last, int unknown,
                    std::int64_t target) {
    Value wanted = target;
    for (int k = last; k > unknown && wanted; --k)
        wanted = undo_left(ops[k - 1], values[k], *wanted);
    if (!wanted || unknown == first)
        return wanted;
    const Value before = product_value(&values[first], &ops[first], unknown - first);
    return before ? undo_right(ops[unknown - 1], *before, *wanted) : Value();
}

// The value of item unknown of a run without brackets that makes the run's value target: the
// other terms are summed with their signs, then the unknown's own term is undone.
Value solve_flat(const std::int64_t* values, const QChar* ops, int n, int unknown,
                 std::int64_t target) {
    std::int64_t others = 0;
    bool unknown_subtracted = false;
    int unknown_first = 0;
    int unknown_last = 0;
    for (int first = 0; first < n;) {
        int last = first;
        while (last + 1 < n && is_product(ops[last]))
            ++last;
        const bool subtracted = first > 0 && ops[first - 1] == u'-';
        if (unknown >= first && unknown <= last) {
            unknown_subtracted = subtracted;
            unknown_first = first;
            unknown_last = last;
        } else {
            const Value term = product_value(&values[first], &ops[first], last - first + 1);
            const Value sum = term ? exact(subtracted ? u'-' : u'+', others, *term) : Value();
            if (!sum)
                return std::nullopt;
            others = *sum;
        }
        first = last + 1;
    }
    const Value term =
        unknown_subtracted ? exact(u'-', others, target) : exact(u'-', target, others);
    return term ? solve_product(values, ops, unknown_first, unknown_last, unknown, *term) : Value();
}

Value solve_blank(const QuestionForm& form) {
    if (!form.has_brackets())
        return solve_flat(form.operands.data(), form.operators.data(), form.count, form.blank,
                          form.stated);
    if (form.blank >= form.open && form.blank <= form.close) {
        const Outside outside = outside_of(form, 0);
        const Value inner = solve_flat(outside.values.data(), outside.ops.data(), outside.count,
                                       form.open, form.stated);
        return inner ? solve_flat(&form.operands[form.open], &form.operators[form.open],
                                  form.close - form.open + 1, form.blank - form.open, *inner)
                     : Value();
    }
    Working ignored;
    const Value inner = inner_value(form, ignored);
    if (!inner)
        return std::nullopt;
    const Outside outside = outside_of(form, *inner);
    const int unknown = form.blank < form.open ? form.blank : form.blank - (form.close - form.open);
    return solve_flat(outside.values.data(), outside.ops.data(), outside.count, unknown,
                      form.stated);
}

} // namespace

Working work_out(const QuestionForm& form) {
    Working working;
    if (!form.has_brackets()) {
        working.value =
            flat_value(form.operands.data(), form.operators.data(), form.count, working);
        return working;
    }
    const Value inner = inner_value(form, working);
    if (!inner)
        return working;
    const Outside outside = outside_of(form, *inner);
    working.value = flat_value(outside.values.data(), outside.ops.data(), outside.count, working);
    return working;
}

// Worked back from the value; the number found is put in and the question worked forward again,
// so that a number that only undoes the operations, but fails one of them going forward (an
// overflow on the way), is not taken.
std::optional<std::int64_t> blank_value(const QuestionForm& form) {
    if (!form.has_blank())
        return std::nullopt;
    const Value value = solve_blank(form);
    if (!value)
        return std::nullopt;
    QuestionForm filled = form;
    filled.operands[form.blank] = *value;
    filled.blank = -1;
    const Working forward = work_out(filled);
    return forward.value == form.stated ? value : Value();
}
