// A row of equipment cards seated in their slots and a row of hero cards,
// drawn with the data set's tables and art.
