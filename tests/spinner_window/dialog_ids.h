/* Ids of the test dialog's template, shared by the resource script. */
#define IDD_SPINNER_DIALOG 100
#define IDC_BEFORE 101
#define IDC_LABEL 102
#define IDC_SPINNER 103
#define IDC_AFTER 104
