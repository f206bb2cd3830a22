#include "printing/page_geometry.h"

namespace {
PageGeometry& held_geometry() {
    static PageGeometry geometry;
    return geometry;
}
} // namespace

const PageGeometry& current_page_geometry() {
    return held_geometry();
}

void set_current_page_geometry(const PageGeometry& geometry) {
    held_geometry() = geometry;
}
