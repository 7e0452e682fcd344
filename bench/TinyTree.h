#pragma once

class TreeWriter;

// A few dozen entries with every trap a finder can fall into; the list of
// what it must report is tiny_expected.txt.
void writeTinyTree(TreeWriter &writer, int rootFd);
