// The link checks of cmake/PanelFolders.cmake: one folder library linked whole, alone.
int main() { return 0; }
