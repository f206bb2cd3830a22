#pragma once

#include <QStringList>

// The program-wide lists: the ticked operators and one pool for each length of question (two
// operands, three, four or five). They exist from create_question_lists(), called before the
// main window is made, until release_question_lists(), registered as an exit routine. Each owns
// copies of the texts it holds.
QStringList& operator_list();
QStringList& pair_pool();
QStringList& triple_pool();
QStringList& long_pool();

void create_question_lists();
void release_question_lists();
