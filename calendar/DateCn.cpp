// The Chinese calendar engine (being written).
