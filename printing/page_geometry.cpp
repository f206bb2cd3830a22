/*
 * Keeps the page geometry and the chosen paper in function-local statics that live until the
 * program ends. export_paper falls back to A4 upright without margins when no paper was chosen.
 */
#include "printing/page_geometry.h"

#include <QPageSize>

namespace {
PageGeometry& held_geometry() {
    static PageGeometry geometry;
    return geometry;
}

std::optional<QPageLayout>& held_paper() {
    static std::optional<QPageLayout> paper;
    return paper;
}
} // namespace

const PageGeometry& current_page_geometry() {
    return held_geometry();
}

void set_current_page_geometry(const PageGeometry& geometry) {
    held_geometry() = geometry;
}

std::optional<QPageLayout> chosen_paper() {
    return held_paper();
}

void set_chosen_paper(const std::optional<QPageLayout>& paper) {
    held_paper() = paper;
}

QPageLayout export_paper() {
    return held_paper().value_or(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
}
