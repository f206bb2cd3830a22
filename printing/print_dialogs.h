#pragma once

class QPrintDialog;

// The print dialog with the choices a sheet allows: no page range, no page set, no selection,
// no file.
void restrict_print_dialog(QPrintDialog& dialog);
