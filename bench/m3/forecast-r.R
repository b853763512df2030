# auto.arima, ets and thetaf of R's forecast package on every series of a
# file in the layout of the M3 file: the history from its start at its
# frequency, the file's horizon, point forecasts and 95 % limits. One row per
# series and method, values space-separated; a method that fails leaves its
# row's values empty. Runs the series in parallel (parallel::mclapply).
# Run: Rscript bench/m3/forecast-r.R SERIES.csv OUT.csv.gz [CORES]
suppressMessages(library(forecast))
library(parallel)
args <- commandArgs(TRUE)
cores <- if (length(args) >= 3) as.integer(args[3]) else detectCores()
series <- read.csv(args[1], colClasses = c(history = "character", future = "character"))
numbers <- function(s) as.numeric(strsplit(trimws(s), " +")[[1]])
text <- function(v) paste(format(signif(as.numeric(v), 10), scientific = FALSE, trim = TRUE, digits = 10),
                          collapse = " ")
methods <- list(
  auto.arima = function(y, h) forecast(auto.arima(y), h = h, level = 95),
  ets = function(y, h) forecast(ets(y), h = h, level = 95),
  thetaf = function(y, h) thetaf(y, h = h, level = 95))
one <- function(i) {
  s <- series[i, ]
  y <- ts(numbers(s$history), start = c(s$start_year, s$start_period), frequency = s$frequency)
  do.call(rbind, lapply(names(methods), function(m) {
    fc <- tryCatch(methods[[m]](y, s$horizon), error = function(e) NULL)
    if (is.null(fc)) return(data.frame(id = s$id, method = m, forecasts = "", lower = "", upper = ""))
    data.frame(id = s$id, method = m, forecasts = text(fc$mean), lower = text(fc$lower[, 1]),
               upper = text(fc$upper[, 1]))
  }))
}
rows <- do.call(rbind, mclapply(seq_len(nrow(series)), one, mc.cores = cores))
con <- gzfile(args[2], "w")
writeLines(c(sprintf("# Rscript bench/m3/forecast-r.R %s %s %d", basename(args[1]), basename(args[2]), cores),
             sprintf("# %s, forecast %s", R.version.string, packageVersion("forecast"))), con)
write.csv(rows, con, row.names = FALSE)
close(con)
