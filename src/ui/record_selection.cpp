#include "ui/record_selection.h"

#include "ui/list_view.h"

namespace tamberlin {

void selectListRecord(QWidget* editor, int number) {
  if (!editor || number < 1) return;
  // The first list made is the editor's own; member lists come after it.
  auto* list = editor->findChild<ListView*>();
  if (!list || !list->model() || number > list->model()->rowCount()) return;
  list->selectRows({number - 1});
  list->scrollTo(list->model()->index(number - 1, 0));
  list->setFocus();
}

}  // namespace tamberlin
