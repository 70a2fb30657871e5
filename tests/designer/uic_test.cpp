#include <gtest/gtest.h>

#include <QDialog>

#include "ui_order_dialog.h"

namespace {

// uic's output for the same .ui that Designer writes, compiled and run.
TEST(Uic, GeneratedCodeBuildsTheSpinnerWithTheFilesProperties) {
  QDialog dialog;
  Ui::OrderDialog ui;
  ui.setupUi(&dialog);
  tolvane::qt::SpinnerWidget& amount = *ui.amount;
  EXPECT_EQ(amount.minimum(), 10);
  EXPECT_EQ(amount.maximum(), 200);
  EXPECT_EQ(amount.singleStep(), 5);
  EXPECT_EQ(amount.value(), 45);
  EXPECT_EQ(ui.amountLabel->buddy(), &amount);
}

}  // namespace

void ReadmeSnippet_designer_uic();

TEST(ReadmeSnippets, DesignerUic) { ReadmeSnippet_designer_uic(); }
