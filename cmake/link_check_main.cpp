// The program each folder's library is linked whole into (see the root
// CMakeLists.txt): it only has to link, never to run.
int main() {
    return 0;
}
