.pragma library

// The note rows' cells across the dashboard's day groups, in the list's
// order. `findChild` is the calling TestCase's own.
function listed(findChild, item) {
    const days = findChild(item, "dashboardDays")
    const out = []
    for (let d = 0; days && d < days.count; ++d) {
        const rows = findChild(days.itemAt(d), "dayNotes")
        for (let i = 0; i < rows.count; ++i)
            out.push(rows.itemAt(i))
    }
    return out
}
