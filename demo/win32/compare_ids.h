/* Ids of the comparison dialog's template, shared by its resource script. */
#define IDD_COMPARE 300
#define IDC_COMPARE_SPINNER 301
#define IDC_COMPARE_BUDDY 302
#define IDC_COMPARE_UPDOWN 303
