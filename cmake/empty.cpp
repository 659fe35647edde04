// Stands in for a subsystem without sources yet.
