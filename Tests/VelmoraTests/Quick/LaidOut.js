// Whether no item of a tree waits to be laid out again, asked through a
// TestCase (its isPolishScheduled): items shown or changed a moment before
// lie in their places, with their sizes, once it holds.
.pragma library

function laidOut(testCase, item) {
    if (testCase.isPolishScheduled(item)) return false
    for (var i = 0; i < item.children.length; ++i) {
        if (!laidOut(testCase, item.children[i])) return false
    }
    return true
}
